#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Clicks made while the computer plays, in the real window under Xvfb: after
# an entry against the computer the script clicks "Würfeln" and a "Chance"
# cell at once, during the computer's turn.  When the turn has ended the
# player's dice must still be unrolled and the cell empty (read as a screen
# reader does).  Then Ctrl+Q pressed during a turn must end the program after
# that turn.
# Usage: tests/xvfb_cpu_turn_clicks.sh path/to/morvadel
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel}")" && pwd)/$(basename "$1")"
xl_private_bus "$@"

# Settings: no quit question, against the computer, seven columns, no options.
xl_prepare_folder() { printf '\x10\x01\x0e\x00\x03\x01\x00\x00' >"$1/Morvadel.cnf"; }

xl_start_xvfb
xl_start_a11y
xl_start_program "$bin"

# Until the indicator shows the player's colour again.
wait_not_red() { watch_indicator 'is:#00E0E0@30' >/dev/null; }
names() {
    /usr/bin/python3 - "$here" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import atspi_names
app = atspi_names.find_app("morvadel")
if app is None:
    sys.exit("the program is not on the accessibility bus")
for name, _ in atspi_names.names(app):
    print(name)
PY
}

# Entry into "Einer" of the first-roll column, then at once the blind clicks:
# "Würfeln" and "Chance" of column 5 (row top 400).
roll
sleep 0.3
enter 0 0
roll
enter 15 4
wait_not_red || xl_fail "the computer's turn did not end"
sleep 1  # anything still queued would have run by now
categories='^(Einer|Zweier|Dreier|Vierer|Fünfer|Sechser|2 Paar|3er Pasch|4er Pasch|FullHouse|Kl\. Straße|Gr\. Straße|Pentoro|Chance), Spalte [1-7]: '
# Read until the player's entry and the computer's are on the bus (or the
# deadline passes); what else shows is judged then.
both_entries_read() {
    list="$(names)" || return 1
    grep -E "$categories" <<<"$list" | grep -qv ': leer$' &&
        grep -E "^Computer: ${categories#^}" <<<"$list" | grep -qv ': leer$'
}
xl_until 15 both_entries_read || [ -n "${list:-}" ] || xl_fail "cannot read the accessible names"
entered="$(grep -E "$categories" <<<"$list" | sort -u | grep -v ': leer$')"
[ "$(wc -l <<<"$entered")" -eq 1 ] ||
    xl_fail "cells entered blind during the computer's turn: $(tr '\n' ';' <<<"$entered")"
computer="$(grep -E "^Computer: ${categories#^}" <<<"$list" | sort -u | grep -vc ': leer$')"
[ "$computer" -eq 1 ] || xl_fail "the computer had $computer turns after one entry"
for i in 1 2 3 4 5; do
    grep -qx "Würfel $i: leer" <<<"$list" || xl_fail "die $i was rolled blind: $(grep "^Würfel $i:" <<<"$list" | head -1)"
done
xl_log "clicks during the computer's turn were dropped"
echo "screenshot: $(shot cpu_turn_clicks)"

# The next turn plays normally.
roll
sleep 0.3
grep -q '^Würfel 1: [1-6]$' <<<"$(names)" || xl_fail "rolling after the turn does not work"
enter 0 3
sleep 0.1
key ctrl+q
wait_gone 10
xl_log "Ctrl+Q during the computer's turn ended the program after it"
echo "PASS"

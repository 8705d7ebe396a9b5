#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The strong computer in the real window under Xvfb: with "Starker Computer"
# set in the settings file, its column tables are computed on the worker from
# start-up while the window stays drawn and written beside the program; the
# computer's first turn ends with them, and its next turn loads nothing anew
# and ends as quickly as a turn of the rule system.
# Usage: tests/xvfb_strong_cpu.sh path/to/morvadel
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel}")" && pwd)/$(basename "$1")"
xl_private_bus "$@"

# No quit question, save settings and high scores, against the computer,
# dice set 3, column mode 1, the strong computer on; Pentoro extra on.
xl_prepare_folder() { printf '\x10\x01\x0e\x00\x03\x01\x01\x08' >"$1/Morvadel.cnf"; }

xl_start_xvfb
xl_start_program "$bin"

# seconds until the computer's turn is over (the indicator leaves red), or fail
turn_seconds() {
    local start=$EPOCHREALTIME now
    watch_indicator 'not:#FF0000@240' >/dev/null || return 1
    now=$EPOCHREALTIME
    echo $(((${now/./} - ${start/./}) / 1000000))
}

roll
sleep 0.3
enter 0 0  # Einer of the first-roll column, right after the first roll
first="$(turn_seconds)" || xl_fail "the computer's first turn did not end in four minutes"
kill -0 "$XL_PID" 2>/dev/null || xl_fail "the program ended during the first turn"
total=0
for kind in frei wurf1 ab auf; do
    f="$XL_DIR/Morvadel-$kind-63p.tab"
    [ -f "$f" ] || xl_fail "no table file $f"
    total=$((total + $(stat -c %s "$f")))
done
# The mode's tables are kept compactly: 3 MB at most for all of them.
[ "$total" -le 3000000 ] || xl_fail "the four tables take $total bytes"
xl_log "first turn over after about $first s, four tables written, $total bytes"

roll
sleep 0.3
enter 0 1  # Einer of the down column
second="$(turn_seconds)" || xl_fail "the computer's second turn did not end"
# Two pauses of half a second, and no computing.
[ "$second" -le 4 ] || xl_fail "the second turn took $second s: the tables were not kept"
xl_log "second turn over after about $second s"

key ctrl+q
wait_gone 5
echo "PASS"

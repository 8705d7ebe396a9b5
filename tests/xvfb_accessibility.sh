#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program under Xvfb with accessibility on, on a private D-Bus
# session with its own accessibility bus, rolls the dice once and reads from
# outside the process, as a screen reader does, the names of a few sheet
# cells and of the five dice, and which dice a click and a double click on
# the hold marks held.
# Usage: tests/xvfb_accessibility.sh path/to/morvadel
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel}")" && pwd)/$(basename "$1")"
xl_private_bus "$@"

xl_start_xvfb
xl_start_a11y
xl_start_program "$bin"

# Roll (the upper roll button) until two dice show the same face, starting a
# new game when a turn's three rolls bring none; then double-click the hold
# mark of such a die: every die showing its face is held.  Then hold one
# more die by a single click on its hold mark.
die=0
for attempt in $(seq 1 30); do
    click_client 516 18
    sleep 0.4
    die="$(/usr/bin/python3 "$here/atspi_names.py" morvadel repeated-face | tail -1)"
    [ "$die" != 0 ] && break
    [ $((attempt % 3)) -eq 0 ] && key ctrl+n
done
[ "$die" != 0 ] || xl_fail "no roll with a repeated face in 30 rolls"
click_client 536 $((96 + 64 * (die - 1))) 1 2
sleep 0.3
other=$(( die == 5 ? 1 : 5 ))
click_client 536 $((96 + 64 * (other - 1)))
sleep 0.5
echo "screenshot: $(shot a11y)"

/usr/bin/python3 "$here/atspi_names.py" morvadel \
    'Einer, Spalte 1: leer' \
    'Gesamt, Spalte 7: leer' \
    'Computer: Chance, Spalte 4: leer' \
    'Würfel 1: [1-6]' 'Würfel 2: [1-6]' 'Würfel 3: [1-6]' 'Würfel 4: [1-6]' 'Würfel 5: [1-6]' \
    "pairheld:$die:$other" 'Würfel 2 halten' 'Am Zug: Spieler' || xl_fail "accessible names not as expected"
echo "PASS"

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

names() { /usr/bin/python3 "$here/atspi_names.py" morvadel "$@"; }

# Roll (the upper roll button) until two dice show the same face, starting a
# new game when a turn's first two rolls bring none (a turn's last roll
# leaves nothing to hold); then double-click the hold mark of such a die:
# every die showing its face is held.  The two clicks of a double click that
# a busy machine let drift apart are two single clicks: when the dice held
# are not those, that is said, and a new game tries it again (three times).
die=0
for try in 1 2 3; do
    [ "$try" -gt 1 ] && key ctrl+n
    faces=""
    for attempt in $(seq 1 30); do
        click_client 516 18
        read -r die faces <<<"$(names repeated-face "$faces")"
        case "$die" in [0-5]) ;; *) xl_fail "cannot read the dice: $die $faces" ;; esac
        [ "$die" != 0 ] && break
        [ $((attempt % 2)) -eq 0 ] && { key ctrl+n; faces=""; }
    done
    [ "$die" != 0 ] || xl_fail "no roll with a repeated face in 30 rolls"
    click_client 536 $((96 + 64 * (die - 1))) 1 2
    if out="$(names --within 10 "groupheld:$die")"; then break; fi
    xl_log "try $try: a double click on hold mark $die (faces $faces) did not hold its face: $(grep 'held dice' <<<"$out")"
    [ "$try" -lt 3 ] || xl_fail "a double click on a hold mark did not hold the dice of its face"
done
# Then one more die by a single click on its hold mark, given again (up to
# three times) when it did not hold it: a click on a hold mark that is gone
# (its die held) does nothing.
other=$(( die == 5 ? 1 : 5 ))
for try in 1 2 3; do
    click_client 536 $((96 + 64 * (other - 1)))
    out="$(names --within 10 "pairheld:$die:$other")" && break
    xl_log "try $try: a click on hold mark $other did not hold it: $(grep 'held dice' <<<"$out")"
done
echo "screenshot: $(shot a11y)"

names \
    'Einer, Spalte 1: leer' \
    'Gesamt, Spalte 7: leer' \
    'Computer: Chance, Spalte 4: leer' \
    'Würfel 1: [1-6]' 'Würfel 2: [1-6]' 'Würfel 3: [1-6]' 'Würfel 4: [1-6]' 'Würfel 5: [1-6]' \
    "pairheld:$die:$other" 'Würfel 2 halten' 'Am Zug: Spieler' || xl_fail "accessible names not as expected"
echo "PASS"

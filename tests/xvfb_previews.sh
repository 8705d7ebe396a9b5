#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The cells' previews in the real window under Xvfb: rolls once, then moves
# the mouse over an open cell and over a cell the column rules close, and
# reads each tooltip that appears from outside the process, as a screen
# reader does, and screenshots it.  The open cell must name its points for
# the dice shown, the closed one the rule that closes it.
# Usage: tests/xvfb_previews.sh path/to/morvadel
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel}")" && pwd)/$(basename "$1")"
xl_private_bus "$@"

# Settings: alone, seven columns (first roll, down, up, four free), no options.
xl_prepare_folder() { printf '\x10\x01\x06\x00\x03\x01\x00\x00' >"$1/Morvadel.cnf"; }

xl_start_xvfb
xl_start_a11y
xl_start_program "$bin"

# Every accessible object of the program as "role|name|description".
a11y_objects() { /usr/bin/python3 "$here/atspi_names.py" morvadel dump; }

# hover ROW COL NAME: rests the mouse on a cell of the player's sheet until
# its tooltip shows; prints the tooltip's text as the accessibility bus has it.
hover() {
    local x=$((96 + 48 * $2 + 24)) y=$((${XL_ROW_TOP[$1]} + 12)) text=""
    # shellcheck disable=SC2046
    xl_move_to $(xl_screen_xy $((x - 10)) "$y")
    sleep 0.3
    # shellcheck disable=SC2046
    xl_move_to $(xl_screen_xy "$x" "$y")
    for _ in $(seq 1 20); do
        sleep 0.3
        text="$(a11y_objects | awk -F'|' '$1 == "tool tip" { print $2; exit }')"
        [ -n "$text" ] && break
    done
    echo "screenshot: $(shot "tooltip-$3")" >&2
    echo "$text"
}

click_client 516 18   # Wurf1
sleep 0.5
dice_sum() {
    sum="$(a11y_objects | awk -F'|' '$2 ~ /^Würfelsumme: [0-9]+$/ { sub(/^Würfelsumme: /, "", $2); print $2; exit }')"
    [ -n "$sum" ]
}
xl_until 15 dice_sum || xl_fail "no dice sum on the accessibility bus after the roll"
xl_log "dice sum $sum"

open_tip="$(hover 15 3 open)"
xl_log "Chance, column 4: '$open_tip'"
[ "$open_tip" = "Chance: $sum Punkte" ] || xl_fail "open cell's tooltip is '$open_tip', expected 'Chance: $sum Punkte'"

closed_tip="$(hover 4 1 closed)"
xl_log "Fünfer, column 2: '$closed_tip'"
[ "$closed_tip" = "Spalte Ab: als Nächstes Einer" ] || xl_fail "closed cell's tooltip is '$closed_tip'"

# The same words are the cells' descriptions for a screen reader.
has_object() { a11y_objects | grep -qF "$1"; }
xl_until 15 has_object "|Chance, Spalte 4: leer|Chance: $sum Punkte" || xl_fail "the open cell's description differs"
xl_until 15 has_object "|Fünfer, Spalte 2: leer|Spalte Ab: als Nächstes Einer" || xl_fail "the closed cell's description differs"
echo "PASS"

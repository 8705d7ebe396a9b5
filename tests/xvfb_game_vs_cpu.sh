#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays one whole game against the computer in the real window under Xvfb, in
# seven columns with the second-roll column: each turn the player rolls once
# and clicks the first cell the column rules allow, then waits while the
# computer's turn shows its red turn indicator.  At the end it checks that
# the computer had 98 turns, that the top-ten dialog opened, and, reading the
# sheets as a screen reader does, that both sheets are full.  Takes minutes:
# each computer turn pauses at least a second.
# Usage: tests/xvfb_game_vs_cpu.sh path/to/morvadel
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel}")" && pwd)/$(basename "$1")"
xl_private_bus "$@"

# Settings: no quit question, save settings and high scores, against the
# computer, dice set 3, column mode 2; no game options.
xl_prepare_folder() { printf '\x10\x01\x0e\x00\x03\x02\x00\x00' >"$1/Morvadel.cnf"; }

xl_start_xvfb
xl_start_a11y
xl_start_program "$bin"

# The player's side as the script sees it: filled cells and the pointers of
# the down and up columns.  After one roll the first-roll and second-roll
# columns take any empty cell.
declare -a filled
for k in $(seq 0 125); do filled[k]=0; done
down_row=0
up_row=15
first_allowed() {
    local k r c
    for k in $(seq 0 111); do
        r=$((k / 7)) c=$((k % 7))
        [ "$r" -eq 6 ] || [ "$r" -eq 7 ] || [ "${filled[$k]}" -ne 0 ] && continue
        [ "$c" -eq 1 ] && [ "$r" -ne "$down_row" ] && continue
        [ "$c" -eq 2 ] && [ "$r" -ne "$up_row" ] && continue
        echo "$k"
        return 0
    done
    return 1
}

[ "$(indicator)" = "#00E0E0" ] || xl_fail "the player's colour is not on the turn indicator: $(indicator)"
cpu_turns=0
last_colour=""
for turn in $(seq 1 98); do
    roll
    sleep 0.3
    k="$(first_allowed)" || xl_fail "no allowed cell in turn $turn"
    r=$((k / 7)) c=$((k % 7))
    enter "$r" "$c"
    filled[k]=1
    if [ "$c" -eq 1 ]; then down_row=$((down_row + 1)); [ "$down_row" -eq 6 ] && down_row=8; fi
    if [ "$c" -eq 2 ]; then up_row=$((up_row - 1)); [ "$up_row" -eq 7 ] && up_row=5; fi
    # The computer's turn starts (red) and ends again, each within its time.
    last_colour="$(watch_indicator 'is:#FF0000@10' 'not:#FF0000@30')"
    case $? in
        0) ;;
        1) xl_fail "turn $turn: the computer's turn did not start after the entry in cell $k" ;;
        *) xl_fail "turn $turn: the computer's turn did not end" ;;
    esac
    cpu_turns=$((cpu_turns + 1))
    [ "$turn" -lt 98 ] && [ "$last_colour" != "#00E0E0" ] && xl_fail "turn $turn: indicator $last_colour, not the player's"
    [ $((turn % 14)) -eq 0 ] && xl_log "$turn turns each"
    kill -0 "$XL_PID" 2>/dev/null || xl_fail "the program ended during turn $turn"
done
[ "$cpu_turns" -eq 98 ] || xl_fail "the computer had $cpu_turns turns"
[ "$last_colour" != "#00E0E0" ] || xl_fail "after the last turn the indicator still shows the player's colour"
xl_log "98 turns each; the game-over indicator is $last_colour"

dlg="$(wait_dialog 10)" || xl_fail "the top-ten dialog did not open"
xl_log "top-ten dialog $dlg: $(xdotool getwindowname "$dlg" 2>/dev/null)"
echo "screenshot: $(shot game_vs_cpu_end)"
xdotool mousemove --window "$dlg" 50 233 click 1  # hs_ok, "Schließen"
sleep 0.5
[ -z "$(xl_other_windows)" ] || xl_fail "the top-ten dialog is still open"

# Both sheets as a screen reader reads them: 98 category cells each, none
# empty (in this column mode the computer enters a cell in every turn).
read_names() {
    names="$(/usr/bin/python3 - "$here" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import atspi_names
app = atspi_names.find_app("morvadel")
if app is None:
    sys.exit("the program is not on the accessibility bus")
for name, _ in atspi_names.names(app):
    print(name)
PY
)"
}
categories='(Einer|Zweier|Dreier|Vierer|Fünfer|Sechser|2 Paar|3er Pasch|4er Pasch|FullHouse|Kl\. Straße|Gr\. Straße|Pentoro|Chance), Spalte [1-7]: '
# Read until both sheets are there whole (or the deadline passes), then judged.
sheets_full() {
    read_names || return 1
    [ "$(grep -E "^$categories" <<<"$names" | sort -u | grep -cv ': leer$')" -eq 98 ] &&
        [ "$(grep -E "^Computer: $categories" <<<"$names" | sort -u | grep -cv ': leer$')" -eq 98 ]
}
xl_until 15 sheets_full || [ -n "${names:-}" ] || xl_fail "cannot read the accessible names"
for side in player computer; do
    if [ "$side" = player ]; then pattern="^$categories"; else pattern="^Computer: $categories"; fi
    cells="$(grep -E "$pattern" <<<"$names" | sort -u)"
    [ "$(wc -l <<<"$cells")" -eq 98 ] || xl_fail "$side: found $(wc -l <<<"$cells") category cells, not 98"
    empty="$(grep -c ': leer$' <<<"$cells")"
    [ "$empty" -eq 0 ] || xl_fail "$side: $empty cells still empty, e.g. $(grep ': leer$' <<<"$cells" | head -1)"
done
xl_log "both sheets full"

key ctrl+q
wait_gone 5
echo "PASS"

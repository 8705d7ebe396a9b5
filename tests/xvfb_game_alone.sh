#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays one whole game alone in the real window under Xvfb, as a player with
# a mouse does: in seven columns (first roll, down, up, four free), each turn
# rolls, holds a die by its hold mark, maybe rolls again, and enters into a
# cell the column rules allow.  Then it closes the top-ten dialog, reads the
# column totals the way a screen reader does, quits with Ctrl+Q and checks
# that the high-score file holds the game's total.
# Usage: tests/xvfb_game_alone.sh path/to/morvadel
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel}")" && pwd)/$(basename "$1")"
xl_private_bus "$@"

# Settings: no quit question, save settings and high scores, alone, dice set 3,
# column mode 1, plus/minus display; no confirmation, no undo, no presorting.
xl_prepare_folder() { printf '\x10\x01\x06\x00\x03\x01\x00\x02' >"$1/Morvadel.cnf"; }

xl_start_xvfb
xl_start_a11y
xl_start_program "$bin"

# Every accessible name in the program with its description ("name|description"),
# read from outside as a screen reader does.
a11y_names() {
    /usr/bin/python3 - <<'PY'
import sys, time
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi

def walk(node, depth=0):
    if depth > 12:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            print((child.get_name() or "") + "|" + (child.get_description() or ""))
            walk(child, depth + 1)

for _ in range(50):
    desktop = Atspi.get_desktop(0)
    apps = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
    apps = [a for a in apps if a is not None and (a.get_name() or "").lower() == "morvadel"]
    if apps:
        walk(apps[0])
        sys.exit(0)
    time.sleep(0.3)
sys.exit("the program is not on the accessibility bus")
PY
}

# The two roll buttons take turns, so both are played.
roll_button=0
roll() {
    if [ "$roll_button" -eq 0 ]; then click_client 516 18; else click_client 516 461; fi   # Wurf1, Wurf2
    roll_button=$((1 - roll_button))
}
hold() { click_client 536 $((96 + 64 * $1)); }              # Wok(i), the hold mark

# The plan: column 0 after the first roll, column 1 top down, column 2 bottom
# up, columns 3-6 in any order; the rows of every column once.
rows=(0 1 2 3 4 5 8 9 10 11 12 13 14 15)
up_rows=(15 14 13 12 11 10 9 8 5 4 3 2 1 0)
plan=()
for r in "${rows[@]}"; do plan+=("$r 0"); done
for i in $(seq 0 13); do plan+=("${rows[$i]} 1" "${up_rows[$i]} 2"); done
for c in 3 4 5 6; do for r in "${rows[@]}"; do plan+=("$r $c"); done; done
[ "${#plan[@]}" -eq 98 ] || xl_fail "the plan has ${#plan[@]} entries"

turn=0
for entry in "${plan[@]}"; do
    read -r r c <<<"$entry"
    roll
    hold $((turn % 5))
    if [ "$c" -ne 0 ]; then
        roll
        [ $((turn % 3)) -eq 0 ] && roll    # the third roll forces the entry
    fi
    if [ "$turn" -eq 0 ]; then
        # The hold mark kept die 1 and only die 1.
        only_die_1_held() {
            held="$(a11y_names | grep -E '^Würfel [1-5]: [1-6]\|gehalten$')" || true
            [ "$(grep -c . <<<"$held")" -eq 1 ] && grep -q '^Würfel 1: ' <<<"$held"
        }
        xl_until 15 only_die_1_held || xl_fail "after a click on the first hold mark the held dice are: [$held]"
        xl_log "hold mark: $held"
    fi
    enter "$r" "$c"
    turn=$((turn + 1))
    [ $((turn % 14)) -eq 0 ] && xl_log "$turn entries"
    kill -0 "$XL_PID" 2>/dev/null || xl_fail "the program ended during turn $turn"
done
echo "screenshot: $(shot game_alone_end)"

dlg="$(wait_dialog 10)"
xl_log "top-ten dialog $dlg: $(xdotool getwindowname "$dlg" 2>/dev/null)"
echo "screenshot: $(shot game_alone_top_ten)"
click_window "$dlg" 50 233    # hs_ok, "Schließen"
sleep 0.3
[ -z "$(xl_other_windows)" ] || xl_fail "the top-ten dialog is still open"

# The sheet as a screen reader reads it: every category cell filled, and the
# seven column totals of the player's sheet.
categories='^(Einer|Zweier|Dreier|Vierer|Fünfer|Sechser|2 Paar|3er Pasch|4er Pasch|FullHouse|Kl\. Straße|Gr\. Straße|Pentoro|Chance), Spalte [1-7]: '
# Read until the sheet is there whole (or the deadline passes), then judged.
read_sheet() {
    names="$(a11y_names | cut -d'|' -f1)" || return 1
    cells="$(grep -E "$categories" <<<"$names" | sort -u)"
    totals="$(grep -E '^Gesamt, Spalte [1-7]: -?[0-9]+$' <<<"$names" | sort -u)"
    [ "$(wc -l <<<"$cells")" -eq 98 ] && ! grep -q ': leer$' <<<"$cells" && [ "$(wc -l <<<"$totals")" -eq 7 ]
}
xl_until 15 read_sheet || [ -n "${names:-}" ] || xl_fail "cannot read the accessible names"
[ "$(wc -l <<<"$cells")" -eq 98 ] || xl_fail "found $(wc -l <<<"$cells") category cells, not 98"
empty="$(grep -c ': leer$' <<<"$cells")"
[ "$empty" -eq 0 ] || xl_fail "$empty category cells are still empty: $(grep ': leer$' <<<"$cells" | head -3)"
[ "$(wc -l <<<"$totals")" -eq 7 ] || xl_fail "column totals not readable: $totals"
total=0
while read -r t; do total=$((total + ${t##*: })); done <<<"$totals"
xl_log "column totals: $(tr '\n' ' ' <<<"$totals")= $total"
[ "$total" -gt 0 ] || xl_fail "a game total of $total"

key ctrl+q 2>/dev/null   # the window is gone before the key is let go
wait_gone 5
hsc="$XL_DIR/Morvadel.hsc"
[ -f "$hsc" ] || xl_fail "no high-score file after quitting"
size="$(stat -c %s "$hsc")"
[ "$size" -eq 50 ] || xl_fail "high-score file is $size bytes, not 50 (ten empty names)"
read -r -a points <<<"$(od -An -t d4 -N40 -v "$hsc" | tr -s ' \n' '  ')"
[ "${points[0]}" -eq "$total" ] || xl_fail "first place holds ${points[0]}, the game's total is $total"
for i in $(seq 1 9); do [ "${points[$i]}" -eq 0 ] || xl_fail "place $((i + 1)) holds ${points[$i]}"; done
xl_log "high-score file: first place $total, other places empty"
echo "PASS"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The coach in the real window: "Analyse" (Ctrl+A) opens beside the main
# window and, after a roll, lists the ranked choices, read from outside over
# the accessibility bus as a screen reader does; then a whole game in seven
# columns is played with it open, and "Spielanalyse" (Ctrl+G) shows the
# review with its chart, whose two lines must be on the screenshot.
# Usage: tests/xvfb_coach.sh path/to/morvadel
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel}")" && pwd)/$(basename "$1")"
xl_private_bus "$@"

# Seven columns alone, no question at quitting.
xl_prepare_folder() { printf '\x10\x01\x06\x00\x03\x01\x00\x02' >"$1/Morvadel.cnf"; }

xl_start_xvfb
xl_start_a11y
xl_start_program "$bin"

# window_named TITLE [SECONDS]: the id of the program's visible window with
# that title (ASCII only), or nothing after the time.
window_named() {
    local i w
    for i in $(seq 1 $((${2:-10} * 10))); do
        w="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)"
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}

# names_within SECONDS EXPECT...: waits until every expected accessible name
# is there; shows what was read when they are not.
names_within() {
    local out
    out="$(/usr/bin/python3 "$here/atspi_names.py" morvadel --within "$@" 2>&1)" && return 0
    echo "$out"
    return 1
}

key ctrl+a
ana="$(window_named Analyse)" || xl_fail "the Analyse window did not open"
xl_log "Analyse window $ana"
roll
# The tables are computed on the first use; the window follows once they are there.
names_within 300 '(?s)1\. Wurf\. Das Blatt erwartet noch ≈ [0-9]+,[0-9] Punkte vor dem Zug;.*' \
    'Wahl' 'Punkte' 'Erwartung' 'Verlust' '.*, [1-7]\. Spalte' '0,0' '−[0-9]+,[0-9]' ||
    xl_fail "the Analyse window does not list the ranked choices"
echo "screenshot: $(shot coach_analyse)"

# The plan of the seven-column game: column 0 after the first roll, column 1
# top down, column 2 bottom up, columns 3-6 in any order.
rows=(0 1 2 3 4 5 8 9 10 11 12 13 14 15)
up_rows=(15 14 13 12 11 10 9 8 5 4 3 2 1 0)
plan=()
for r in "${rows[@]}"; do plan+=("$r 0"); done
for i in $(seq 0 13); do plan+=("${rows[$i]} 1" "${up_rows[$i]} 2"); done
for c in 3 4 5 6; do for r in "${rows[@]}"; do plan+=("$r $c"); done; done
turn=0
for entry in "${plan[@]}"; do
    read -r r c <<<"$entry"
    [ "$turn" -gt 0 ] && roll
    enter "$r" "$c"
    turn=$((turn + 1))
    [ $((turn % 14)) -eq 0 ] && xl_log "$turn entries"
    kill -0 "$XL_PID" 2>/dev/null || xl_fail "the program ended during turn $turn"
done

top="$(window_named Bestenliste 10)" || xl_fail "no top-ten dialog at the game's end"
click_window "$top" 50 233    # hs_ok, "Schließen"
sleep 0.3
key ctrl+g
rev="$(window_named Spielanalyse 10)" || xl_fail "Spielanalyse did not open after the game"
sleep 0.5
names_within 60 'Die Entscheidungen kosteten ≈ [0-9]+,[0-9] Punkte \([0-9]+ Entscheidungen\)\.' \
    'Stärke: [0-9]+,[0-9] % der besten Erwartung gehalten\.' '[0-9]+\. Zug, [1-3]\. Wurf \([1-6 ]+\): −[0-9]+,[0-9] Punkte' \
    'gemacht: .*; besser: .*' || xl_fail "the review's texts are not readable"
review_png="$XL_ART/coach_review.png"
import -window "$rev" "$review_png" || xl_fail "no screenshot of the review"
echo "screenshot: $review_png"
# Both lines of the chart are painted: the best play's green and the played blue.
for colour in 2E7D32 1565C0; do
    n="$(convert "$review_png" -format %c histogram:info:- | grep -i "#$colour" | awk -F: '{ s += $1 } END { print s + 0 }')"
    [ "$n" -gt 100 ] || xl_fail "the chart's line #$colour has $n pixels"
    xl_log "chart line #$colour: $n pixels"
done
key_focused Escape
sleep 0.3
[ -z "$(xdotool search --onlyvisible --name '^Spielanalyse$' 2>/dev/null)" ] || xl_fail "Escape did not close the review"

key ctrl+q 2>/dev/null
wait_gone 5
echo "PASS"

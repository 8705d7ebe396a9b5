#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The computer's turn in the real window under Xvfb, as a player watches it:
# after each of the player's entries, screenshots are taken in quick
# succession while the computer plays.  Some turn must show the dice the
# computer keeps with their hold marks, every turn must leave the cell it
# filled framed, and the player's next roll must take that frame away.
# Leaves cpu-turn.png in the artifacts: a moment with kept dice beside the
# sheet after the computer's entry.
# Usage: tests/xvfb_cpu_turn.sh path/to/morvadel
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel}")" && pwd)/$(basename "$1")"

# Settings: against the computer, seven columns, no options.
xl_prepare_folder() { printf '\x10\x01\x0e\x00\x03\x01\x00\x00' >"$1/Morvadel.cnf"; }

xl_start_xvfb
xl_start_program "$bin"

# shellcheck disable=SC2046
read -r X0 Y0 <<<"$(xl_screen_xy 0 0)"
shots="$XL_ART/burst"
mkdir -p "$shots"

# Pixels of a colour in a client rectangle of a screenshot: count FILE X Y W H COLOUR.
# (From the picture's histogram: a line per colour, led by its number of pixels.)
count() {
    convert "$1" -crop "$4x$5+$((X0 + $2))+$((Y0 + $3))" +repage -depth 8 -format %c histogram:info:- |
        awk -v c=" $6 " 'index(toupper($0), toupper(c)) { n += $1 } END { print n + 0 }'
}
# The client area's own colour, from a strip between the dice and the computer's sheet.
background="$(convert "$(shot background)" -crop "1x1+$((X0 + 596))+$((Y0 + 250))" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1)"
xl_log "background $background"

# Whether any die shows a release button (the hold mark) in a picture of the
# window (as the burst below takes them: the menu bar on top).
marked() {
    local i rects=() n
    for i in 0 1 2 3 4; do rects+=(562 $((XL_MENU_H + 82 + 64 * i)) 28 28); done
    for n in $(xl_screen count "$1" "$background" "${rects[@]}"); do
        [ "$n" -lt 600 ] && return 0
    done
    return 1
}

frame_colour="#C0392B"
kept_shot="" framed_shot=""
free_rows=(0 1 2 3 4 5 8 9 10 11 12 13 14 15)
for turn in $(seq 0 13); do
    click_client 516 18        # roll
    sleep 0.3
    if [ "$turn" -gt 0 ]; then
        [ "$(count "$(shot "rolled-$turn")" 600 24 336 455 "$frame_colour")" -eq 0 ] ||
            xl_fail "turn $turn: the computer's last cell is still framed after the player's roll"
    fi
    r=${free_rows[$turn]}
    click_client $((96 + 48 * 3 + 24)) $((${XL_ROW_TOP[$r]} + 12))   # an entry in the free column 4
    # The computer plays now: watch it, four seconds long.
    xl_screen burst "$XL_WIN" 0 0 1032 520 40 0.1 "$shots/t$turn" || xl_fail "turn $turn: cannot watch the window"
    sleep 1.5
    after="$(shot "after-$turn")"
    n="$(count "$after" 600 24 336 455 "$frame_colour")"
    [ "$n" -gt 40 ] || xl_fail "turn $turn: no framed cell on the computer's sheet after its entry ($n px)"
    framed_shot="$after"
    if [ -z "$kept_shot" ]; then
        for f in "$shots"/t"$turn"-*.ppm; do
            if marked "$f"; then kept_shot="$f"; break; fi
        done
        [ -n "$kept_shot" ] && xl_log "turn $turn: kept dice marked in $(basename "$kept_shot")"
    fi
    [ -n "$kept_shot" ] && [ "$turn" -ge 1 ] && break
done
[ -n "$kept_shot" ] || xl_fail "in no turn were the computer's kept dice marked"

# Dice column and computer's sheet: the kept dice left, the framed cell right.
convert "$kept_shot" -crop "$((1032 - 432))x520+432+0" +repage "$XL_ART/kept.png"
convert "$framed_shot" -crop "$((1032 - 432))x520+$((X0 + 432))+$((Y0 - XL_MENU_H))" +repage "$XL_ART/framed.png"
convert "$XL_ART/kept.png" "$XL_ART/framed.png" -bordercolor white -border 4 +append "$XL_ART/cpu-turn.png"
echo "screenshot: $XL_ART/cpu-turn.png"
rm -rf "$shots"
echo "PASS"

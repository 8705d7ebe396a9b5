#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Saves a game in the real window under Xvfb and loads it back: a few turns
# alone, Ctrl+S between turns through the real save dialog (a typed path and
# Return), Ctrl+N, then Ctrl+O through the open dialog.  The player's sheet on
# screen must look as it did before saving, and different from the empty one.
# The dialogs keep their history to themselves: nothing named QtProject.conf
# appears in the program's (private) home and config folders.
# Usage: tests/xvfb_save_load.sh path/to/morvadel
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel}")" && pwd)/$(basename "$1")"

# Settings: no quit question, alone, dice set 3, seven columns, plus/minus display.
xl_prepare_folder() { printf '\x10\x01\x06\x00\x03\x01\x00\x0A' >"$1/Morvadel.cnf"; }

# A home of its own, so that whatever Qt would keep there can be seen.
XL_HOME="${XL_HOME:-$(mktemp -d /tmp/morvadel-home.XXXXXX)}"
export XL_HOME HOME="$XL_HOME" XDG_CONFIG_HOME="$XL_HOME/.config"

xl_start_xvfb
xl_start_program "$bin"
game="$XL_DIR/Partie.mvd"

roll_button=0
roll() {
    if [ "$roll_button" -eq 0 ]; then click_client 516 18; else click_client 516 461; fi   # Wurf1, Wurf2
    roll_button=$((1 - roll_button))
}

# The totals and the player's sheet with its headers: client x 0-431, y 0-479.
sheet_shot() {
    # The pointer waits over the dice column, away from the sheet.
    # shellcheck disable=SC2046
    xl_move_to $(xl_screen_xy 600 470)
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$XL_WIN")"
    local f="$XL_ART/$1.png"
    import -window root -crop "432x480+$X+$((Y + XL_MENU_H))" +repage "$f" || xl_fail "screenshot failed"
    echo "$f"
}
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

# Types a path into the open file dialog's name field and accepts it.
answer_file_dialog() {
    local dlg
    dlg="$(wait_dialog 10)" || xl_fail "no file dialog"
    xl_log "dialog: $(xdotool getwindowname "$dlg" 2>/dev/null)"
    xdotool windowactivate --sync "$dlg" 2>/dev/null || true
    sleep 0.3
    key_focused ctrl+a
    xdotool type --delay 20 "$1"
    key_focused Return
    for _ in $(seq 1 50); do
        [ -z "$(xl_other_windows)" ] && return 0
        sleep 0.1
    done
    xl_fail "the file dialog is still open"
}

# Four turns, each one roll entered in "Chance" (never 0 points): the
# first-roll column, the up column (which starts there), two free columns.
for c in 0 2 3 4; do
    roll
    enter 15 "$c"
done
before="$(sheet_shot before)"

key ctrl+s
answer_file_dialog "$game"
for _ in $(seq 1 30); do [ -f "$game" ] && break; sleep 0.1; done
[ -f "$game" ] || xl_fail "no saved game at $game"
size="$(stat -c %s "$game")"
[ "$size" -eq 410 ] || xl_fail "the saved game is $size bytes, not 410"
xl_log "saved $size bytes"

key ctrl+n
sleep 0.3
empty="$(sheet_shot new_game)"
changed="$(differing_pixels "$before" "$empty")"
[ "$changed" -gt 0 ] 2>/dev/null || xl_fail "a new game looks like the saved one ($changed pixels differ)"

key ctrl+o
answer_file_dialog "$game"
sleep 0.5
after="$(sheet_shot after)"
diff_px="$(differing_pixels "$before" "$after")"
xl_log "new game differs in $changed pixels, the loaded game in $diff_px"
[ "$diff_px" = 0 ] || xl_fail "the loaded sheet differs from the saved one in $diff_px pixels (see $XL_ART)"

key ctrl+q 2>/dev/null  # the window may be gone before the key is released
wait_gone 5
kept="$(find "$XL_HOME" -name 'QtProject.conf*' 2>/dev/null)"
[ -z "$kept" ] || xl_fail "the file dialogs wrote $kept"
rm -rf "$XL_HOME"
echo "PASS"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's window under a real window manager (openbox on Xvfb): the
# sum caption beside the computer's sheet ends inside the window, and the
# dialogs belong to the main window.  A click on the main window leaves the about box
# on top and the keyboard with it; the main window's close button, pressed
# while "Einstellungen" is open, ends nothing, and a name then typed and
# confirmed reaches the settings file; the file dialog and the quit question
# are the main window's transients.
# Usage: tests/xvfb_dialogs_wm.sh path/to/morvadel
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel}")" && pwd)/$(basename "$1")"
xl_start_xvfb
xl_start_wm
xl_start_program "$bin"

# Shortcuts go to the focused window (the main window, under openbox): "key"
# would send the key-up of a shortcut that opened a dialog to the main window
# by XSendEvent, as the focus has moved on, and the X server would repeat the
# key in the dialog for ever.
shortcut() { key_focused "$@"; }
hex() { printf '0x%x' "$1"; }
# The program's windows from bottom to top, as the window manager stacks them.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
active() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//'; }
# Position of window W in the stacking order (0 = bottom), empty when not listed.
stack_pos() { stacking | tr ' ' '\n' | grep -nx "$(hex "$1")" | cut -d: -f1; }
transient_for() { xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*# //p'; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
# wait_until SECONDS COMMAND...: polls until the command succeeds.
wait_until() {
    local t="$1"
    shift
    for _ in $(seq 1 $((t * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
dialog_gone() { ! viewable "$1"; }
main_on_top_of() { [ "$(stack_pos "$XL_WIN")" -gt "$(stack_pos "$1")" ]; }

# ------------------------------------------------ the captions fit the window
# "Summe unten" beside the computer's sheet ends before the window's right
# edge: the last three pixel columns of its row hold no dark pixel.
xl_geometry "$XL_WIN"
dark="$(import -window root -crop "3x24+$((X + 1029))+$((Y + XL_MENU_H + 432))" -depth 8 txt:- 2>/dev/null |
    awk -F'[()]' 'NR > 1 { split($2, c, ","); if (c[1] + c[2] + c[3] < 384) n++ } END { print n + 0 }')"
echo "screenshot: $(shot start)"
[ "$dark" -eq 0 ] || xl_fail "\"Summe unten\" runs into the window's right edge ($dark dark pixels there)"

# ------------------------------------------------ the about box stays on top
shortcut ctrl+v
about="$(wait_dialog 5)" || xl_fail "Ctrl+V opened no about box"
click_client 200 100   # a cell of the player's sheet
click_client 700 300   # and one of the computer's
sleep 0.5
xl_log "stacking after the clicks: $(stacking), active $(active)"
echo "screenshot: $(shot about_after_click)"
[ -n "$(stack_pos "$about")" ] || xl_fail "the about box is no longer listed"
main_on_top_of "$about" && xl_fail "a click on the main window raised it over the about box"
[ "$(active)" = "$(hex "$about")" ] || xl_fail "the keyboard went to the main window ($(active)), not the about box"
[ "$(transient_for "$about")" = "$(hex "$XL_WIN")" ] || xl_fail "the about box is not the main window's transient"
click_window "$about" 170 198   # about_ok
wait_until 5 dialog_gone "$about" || xl_fail "OK did not close the about box"

# ------------------------------------------------ no close under Einstellungen
shortcut ctrl+e
prefs="$(wait_dialog 5)" || xl_fail "Ctrl+E opened no preferences"
click_window "$prefs" 239 121   # the name field
click_client 200 100            # a click on the main window takes the keyboard from no one
xdotool type --delay 60 "Zoe"
sleep 0.3
wmctrl -i -c "$XL_WIN"          # the main window's close button
sleep 1
echo "screenshot: $(shot prefs_after_close_request)"
kill -0 "$XL_PID" 2>/dev/null || xl_fail "the close request ended the program under an open dialog"
viewable "$XL_WIN" || xl_fail "the close request closed the main window under an open dialog"
viewable "$prefs" || xl_fail "the preferences dialog went away"
click_window "$prefs" 80 315    # pref_ok
wait_until 5 dialog_gone "$prefs" || xl_fail "OK did not close the preferences"

# ------------------------------------------------ message box and file dialog
shortcut ctrl+o
files="$(wait_dialog 5)" || xl_fail "Ctrl+O opened no file dialog"
[ "$(transient_for "$files")" = "$(hex "$XL_WIN")" ] || xl_fail "the file dialog is not the main window's transient"
key_focused Escape
wait_until 5 dialog_gone "$files" || xl_fail "Escape did not close the file dialog"

shortcut ctrl+q
box="$(wait_dialog 5)" || xl_fail "Ctrl+Q asked no question"
[ "$(transient_for "$box")" = "$(hex "$XL_WIN")" ] || xl_fail "the quit question is not the main window's transient"
key_focused Return
wait_gone 5
grep -aq "Zoe" "$XL_DIR/Morvadel.cnf" || xl_fail "the name confirmed in the preferences is not in the settings file"
xl_log "settings file holds the name typed after the refused close"
echo "PASS"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed game as a player meets it, run as that (unprivileged) player
# by tools/package_check.sh: starts the launcher's command under Xvfb with
# openbox, checks the window's class against the launcher, chooses "Alleine
# spielen", plays a whole game with the mouse, closes the top ten and quits.
# Then starts again and checks that the game is played alone (the menu's check
# mark, and the computer's sheet stays empty after an entry) and that the top
# ten shows the first game's total.  Menu items and dialog buttons are pressed
# through the accessibility bus.  Prints "TOTAL n" for the caller.
# Usage: package_check_user.sh LIBDIR [SHOTDIR]
# (LIBDIR holds xvfb_lib.sh, x11_screen.py, atspi_names.py and package_check_atspi.py)
set -u
lib="${1:?usage: $0 LIBDIR [SHOTDIR]}"
# shellcheck source=tests/xvfb_lib.sh
. "$lib/xvfb_lib.sh"
xl_private_bus "$@"
shots="${2:-}"
# Everything the session leaves goes into the player's home, removed with it.
export TMPDIR="$HOME/tmp" XDG_RUNTIME_DIR="$HOME/.runtime"
mkdir -p "$TMPDIR" && install -d -m 700 "$XDG_RUNTIME_DIR"
XL_ART="$(mktemp -d)"
cd "$HOME" || xl_fail "no home folder"

command="$(sed -n 's/^Exec=//p' /usr/share/applications/morvadel.desktop)"
[ -n "$command" ] || xl_fail "the launcher has no Exec line"
command -v "$command" >/dev/null || xl_fail "the launcher's command '$command' is not on the player's PATH ($PATH)"

trap 'xl_cleanup; rm -rf "$XL_ART"' EXIT

# abs_geometry W: X, Y, WIDTH, HEIGHT of window W on the screen.  Under a
# window manager xdotool's position is off by the frame; xwininfo's is not.
abs_geometry() {
    local info
    info="$(xwininfo -id "$1")"
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# Starts the installed program as the launcher does and waits for its window.
start_installed() {
    env -u QT_QPA_PLATFORM "$command" >>"$XL_ART/program.log" 2>&1 &
    XL_PID=$!
    XL_WIN="$(timeout 20 xdotool search --sync --onlyvisible --class morvadel 2>/dev/null | head -1)"
    [ -n "$XL_WIN" ] || xl_fail "the main window did not appear: $(cat "$XL_ART/program.log")"
    sleep 1  # the window manager frames it, the program paints
    xl_measure_menu
}

# Every accessible name of the program, one a line, read as a screen reader does.
a11y_names() { /usr/bin/python3 "$lib/package_check_atspi.py" "$lib" names; }
# a11y_item NAME press|checked: presses a menu item or a button (as a click
# would), or prints 1 when a menu item carries its check mark.
a11y_item() { /usr/bin/python3 "$lib/package_check_atspi.py" "$lib" "$2" "$1"; }
# wait_name REGEX [SECONDS]: waits until a whole accessible name matches; a
# window shows a moment before its words are on the bus.
wait_name() { /usr/bin/python3 "$lib/atspi_names.py" morvadel --within "${2:-20}" "$1" >/dev/null; }

category_rows=(0 1 2 3 4 5 8 9 10 11 12 13 14 15)

# One roll and an entry per turn: column 1 (after the first roll) and the free
# columns in any order, column 2 top down, column 3 bottom up.
play_whole_game() {
    local c i r n=0
    for c in 0 1 2 3 4 5 6; do
        for i in $(seq 0 13); do
            if [ "$c" -eq 2 ]; then r=${category_rows[$((13 - i))]}; else r=${category_rows[$i]}; fi
            roll
            enter "$r" "$c"
            n=$((n + 1))
            kill -0 "$XL_PID" 2>/dev/null || xl_fail "the program ended during turn $n"
        done
        xl_log "$n entries"
    done
}

computer_cells_filled() {
    a11y_names | grep -E '^Computer: .*, Spalte [1-7]: ' | grep -cv ': leer$' || true
}

quit_with_question() {
    key ctrl+q 2>/dev/null
    local box
    box="$(wait_dialog 5)" || xl_fail "no quit question"
    a11y_item OK press || xl_fail "cannot answer the quit question"
    wait_gone 10
}

xl_start_xvfb
xl_start_wm
xl_start_a11y

# ---------------------------------------------------------------- first start
start_installed
# Desktops group the window under its launcher by the window's class.
wm_class="$(xprop -id "$XL_WIN" WM_CLASS | sed 's/.*= //')"
launcher_class="$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/morvadel.desktop)"
[ "$wm_class" = "\"morvadel\", \"$launcher_class\"" ] || xl_fail "window class $wm_class, the launcher says $launcher_class"
xl_log "window class $wm_class"
wait_name 'Am Zug: (Computer|Spieler)' || xl_fail "the window is not readable"
[ "$(a11y_item 'Alleine spielen' checked)" = 0 ] || xl_fail "a first start already plays alone"
a11y_item 'Alleine spielen' press || xl_fail "cannot choose Alleine spielen"
sleep 0.3
[ "$(a11y_item 'Alleine spielen' checked)" = 1 ] || xl_fail "Alleine spielen is not checked after choosing it"
play_whole_game
dlg="$(wait_dialog 10)" || xl_fail "no top-ten dialog after the game"
wait_name 'Gesamt, Spalte 7: -?[0-9]+' || xl_fail "the sheet's totals are not readable"
names="$(a11y_names)"
total="$(grep -E '^Gesamt, Spalte [1-7]: -?[0-9]+$' <<<"$names" | awk -F': ' '{ s += $2 } END { print s + 0 }')"
[ -n "$total" ] && [ "$total" -gt 0 ] || xl_fail "cannot read the game's total"
xl_log "first game: total $total"
a11y_item 'Schließen' press || xl_fail "cannot close the top ten"
sleep 0.5
[ -z "$(xl_other_windows)" ] || xl_fail "the top-ten dialog is still open"
quit_with_question

# ---------------------------------------------------------------- second start
start_installed
[ "$(a11y_item 'Alleine spielen' checked)" = 1 ] || xl_fail "the second start does not play alone"
roll
enter 0 3
sleep 3   # a computer's turn (three rolls with pauses) would have entered by now
filled="$(computer_cells_filled)"
[ "$filled" -eq 0 ] || xl_fail "after an entry the computer's sheet has $filled filled cells: the game is not played alone"
key ctrl+b
dlg="$(wait_dialog 5)" || xl_fail "no top-ten dialog"
wait_name "$total" || xl_fail "the top ten does not show the first game's $total points"
xl_log "second start: played alone, the top ten shows $total"
if [ -n "$shots" ]; then
    a11y_item 'Schließen' press || xl_fail "cannot close the top ten"
    sleep 0.5
    # The main window with its frame and title bar, as openbox draws them.
    read -r l r t b <<<"$(xprop -id "$XL_WIN" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    abs_geometry "$XL_WIN"
    import -window root -crop "$((WIDTH + l + r))x$((HEIGHT + t + b))+$((X - l))+$((Y - t))" +repage \
        "$shots/installed_window.png" || xl_fail "screenshot failed"
    xl_log "screenshot: $shots/installed_window.png"
else
    a11y_item 'Schließen' press || xl_fail "cannot close the top ten"
    sleep 0.5
fi
[ -z "$(xl_other_windows)" ] || xl_fail "the top-ten dialog is still open"
quit_with_question
echo "TOTAL $total"
echo "PASS"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program as a Wayland client: weston runs with its X11 backend
# inside Xvfb (its headless backend has no input), the program with
# QT_QPA_PLATFORM=wayland.  It starts, rolls, opens and closes the about box
# and "Einstellungen", answers the quit question and ends.  Input goes to the
# compositor's window as a player's would; what the program shows is read
# from the screen (the sheet's first cell finds the window) and over the
# accessibility bus (the dice, the open windows).
# Usage: tests/xvfb_wayland.sh path/to/morvadel
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel}")" && pwd)/$(basename "$1")"
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    xl_fail "Qt's Wayland plugin is not installed (qt6-wayland)"
command -v weston >/dev/null || xl_fail "weston is not installed"
xl_private_bus "$@"

XL_SCREEN=1400x1100x24 xl_start_xvfb
XL_ART="$(cd "$(dirname "$bin")" && pwd)/xvfb-artifacts/$(basename "$0" .sh)"
mkdir -p "$XL_ART"
runtime="$(mktemp -d /tmp/morvadel-wl.XXXXXX)"
chmod 700 "$runtime"
socket="morvadel-$$"
WESTON_PID=""
stop_all() {
    if [ -n "$XL_PID" ] && kill -0 "$XL_PID" 2>/dev/null; then kill "$XL_PID" 2>/dev/null; fi
    XL_PID=""
    if [ -n "$WESTON_PID" ] && kill -0 "$WESTON_PID" 2>/dev/null; then kill "$WESTON_PID" 2>/dev/null; fi
    xl_cleanup
    rm -rf "$runtime"
}
trap stop_all EXIT

XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --socket="$socket" --width=1300 --height=1000 \
    --idle-time=0 >"$XL_ART/weston.log" 2>&1 &
WESTON_PID=$!
for _ in $(seq 1 100); do [ -S "$runtime/$socket" ] && break; sleep 0.1; done
[ -S "$runtime/$socket" ] || xl_fail "weston did not start (log: $XL_ART/weston.log)"
xl_log "weston $WESTON_PID on $socket"
xl_start_a11y

XL_DIR="$(mktemp -d /tmp/morvadel-run.XXXXXX)"
cp "$bin" "$XL_DIR/morvadel"
[ -f "$(dirname "$bin")/MorvadelHilfe.html" ] && cp "$(dirname "$bin")/MorvadelHilfe.html" "$XL_DIR/"
(cd "$XL_DIR" && exec env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    ./morvadel) >"$XL_ART/program.log" 2>&1 &
XL_PID=$!

# The screen position of the client area: the first sheet cell's pale cyan,
# whose top-left corner lies at client 97,25 inside its grid line.
ORIGIN_X="" ORIGIN_Y=""
find_window() {
    local at
    at="$(xl_screen find '#C5F5F5')" || return 1
    read -r ORIGIN_X ORIGIN_Y <<<"$at"
    ORIGIN_X=$((ORIGIN_X - 97)) ORIGIN_Y=$((ORIGIN_Y - 25))
}
deadline=$((SECONDS + 60))
until find_window; do
    kill -0 "$XL_PID" 2>/dev/null || break
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.2
done
[ -n "$ORIGIN_X" ] || xl_fail "the main window did not appear (log: $XL_ART/program.log)"
grep -qi "wayland" "$XL_ART/program.log" && grep -i "could not\|failed" "$XL_ART/program.log" | head -3
xl_log "client area at $ORIGIN_X,$ORIGIN_Y"

click_at() { xdotool mousemove --sync $((ORIGIN_X + $1)) $((ORIGIN_Y + $2)) click 1; sleep 0.2; }
# Keys go to the compositor's window, which hands them to the focused surface.
press() { xdotool key "$@"; sleep 0.2; }
dump() { /usr/bin/python3 "$here/atspi_names.py" morvadel dump 2>/dev/null; }
# wait_names REGEX [SECONDS]: until some accessible object's "role|name|..." matches.
wait_names() { /usr/bin/python3 "$here/atspi_names.py" morvadel wait-line "$1" "${2:-10}" 2>/dev/null; }
wait_no_names() { /usr/bin/python3 "$here/atspi_names.py" morvadel wait-no-line "$1" "${2:-10}" 2>/dev/null; }

# The window can show before the compositor hands the pointer to it, and a
# click that early goes nowhere: one that rolled nothing is given again, up
# to three times (a roll more does no harm here).
rolled=false
for attempt in 1 2 3; do
    click_at 516 18   # Wurf1
    if wait_names '\|Würfel 5: [1-6]\|' 10; then rolled=true; break; fi
    xl_log "click $attempt on Würfeln rolled nothing yet"
done
$rolled || xl_fail "a click on Würfeln rolled no dice"
xl_log "rolled: $(dump | grep -oE 'Würfel [1-5]: [1-6]' | sort -u | tr '\n' ' ')"
echo "screenshot: $(shot rolled)"

press ctrl+v
wait_names '\|Über Morvadel\|' 10 || xl_fail "Ctrl+V opened no about box"
echo "screenshot: $(shot about)"
press Return
wait_no_names '\|Über Morvadel\|' 10 || xl_fail "Return did not close the about box"
xl_log "about box opened and closed"

# Under weston the keyboard stays with the surface that had it last, also
# once that surface is gone: the player clicks into the main window before
# the next key.
click_at 1 240
press ctrl+e
wait_names '\|Einstellungen\|' 10 || xl_fail "Ctrl+E opened no preferences"
echo "screenshot: $(shot preferences)"
press Escape
wait_no_names '\|Einstellungen\|' 10 || xl_fail "Escape did not close the preferences"
xl_log "preferences opened and closed"

# Again after the preferences.
click_at 1 240
press ctrl+q
wait_names '\|Morvadel beenden\?' 10 || { shot no_question >/dev/null; dump >"$XL_ART/names.txt"; xl_fail "Ctrl+Q asked no question"; }
echo "screenshot: $(shot question)"
press Return
for _ in $(seq 1 100); do kill -0 "$XL_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$XL_PID" 2>/dev/null && xl_fail "the program did not end after the quit question"
wait "$XL_PID"
rc=$?
XL_PID=""
[ "$rc" -eq 0 ] || xl_fail "the program ended with status $rc"
xl_log "program ended"
echo "PASS"

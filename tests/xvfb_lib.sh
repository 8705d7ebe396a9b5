# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared helpers for the scripts that drive the real program under Xvfb.
# Source it, then: xl_start_xvfb; xl_start_program BINARY; click_client X Y;
# key ctrl+q; shot NAME; wait_gone SECONDS.  Client coordinates are those of
# the main window's client area (below the menu bar), as in the form files.
# Needs Xvfb, xdotool, ImageMagick (import, convert), xdpyinfo and xwininfo;
# pixels are read by x11_screen.py beside this file.

XL_DISPLAY=""      # ":N" of our Xvfb
XL_XVFB_PID=""
XL_DIR=""          # the empty folder the program runs in
XL_PID=""          # the program's process
XL_WIN=""          # X window id of the main window
XL_MENU_H=""       # measured height of the menu bar in pixels
XL_ART="${XL_ARTIFACTS:-}"  # where screenshots go
XL_LIB="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"  # this file's folder

xl_fail() { echo "FAIL: $*" >&2; exit 1; }
xl_log() { echo "[xvfb] $*"; }

xl_cleanup() {
    if [ -n "${XL_A11Y_PID:-}" ]; then kill "$XL_A11Y_PID" 2>/dev/null; fi
    if [ -n "$XL_PID" ] && kill -0 "$XL_PID" 2>/dev/null; then kill "$XL_PID" 2>/dev/null; fi
    if [ -n "${XL_WM_PID:-}" ] && kill -0 "$XL_WM_PID" 2>/dev/null; then kill "$XL_WM_PID" 2>/dev/null; fi
    if [ -n "$XL_XVFB_PID" ] && kill -0 "$XL_XVFB_PID" 2>/dev/null; then kill "$XL_XVFB_PID" 2>/dev/null; fi
    if [ -n "${XL_XVFB_LOG:-}" ]; then rm -f "$XL_XVFB_LOG"; fi
    if [ -n "$XL_DIR" ] && [ -d "$XL_DIR" ] && [ -z "${XL_KEEP_DIR:-}" ]; then rm -rf "$XL_DIR"; fi
}
trap xl_cleanup EXIT

# xl_private_bus "$@": runs the calling script again inside a private D-Bus
# session (once), so that it can start an accessibility bus of its own.
xl_private_bus() {
    if [ -z "${XL_IN_PRIVATE_BUS:-}" ]; then
        exec env XL_IN_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
    fi
}

# Starts the accessibility bus and has the program serve it, so that a
# script can read the window the way a screen reader does.
xl_start_a11y() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    XL_A11Y_PID=$!
    sleep 1
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
}

# Starts Xvfb on a free display (screen XL_SCREEN, default 1280x1024x24) and
# waits until it answers.  The server itself picks the display and says
# which: scripts started side by side never share one.
xl_start_xvfb() {
    local fifo
    fifo="$(mktemp -u /tmp/morvadel-xvfb.XXXXXX)"
    mkfifo "$fifo" || xl_fail "cannot make $fifo"
    if [ -n "${XL_XVFB_LOG:-}" ]; then rm -f "$XL_XVFB_LOG"; fi
    XL_XVFB_LOG="$(mktemp /tmp/morvadel-xvfb-log.XXXXXX)"
    Xvfb -displayfd 3 -screen 0 "${XL_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$fifo" >"$XL_XVFB_LOG" 2>&1 &
    XL_XVFB_PID=$!
    local n=""
    read -r -t 20 n <"$fifo" || true
    rm -f "$fifo"
    [ -n "$n" ] || xl_fail "Xvfb did not start"
    XL_DISPLAY=":$n"
    export DISPLAY="$XL_DISPLAY"
    for _ in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        kill -0 "$XL_XVFB_PID" 2>/dev/null || xl_fail "Xvfb on $XL_DISPLAY did not start"
        sleep 0.1
    done
    xl_fail "Xvfb on $XL_DISPLAY does not answer"
}

# Starts openbox on our display and waits until it manages windows, for the
# scripts that check what a window manager does with the program's windows.
# The window manager is not what is tested: one that ends at once is started
# again (up to three times), and what it said is shown if none stays.
xl_start_wm() {
    local log attempt
    log="$(mktemp /tmp/morvadel-openbox.XXXXXX)"
    for attempt in 1 2 3; do
        openbox --sm-disable >"$log" 2>&1 &
        XL_WM_PID=$!
        for _ in $(seq 1 100); do
            if wmctrl -m >/dev/null 2>&1; then
                rm -f "$log"
                return 0
            fi
            kill -0 "$XL_WM_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$XL_WM_PID" 2>/dev/null && { rm -f "$log"; xl_fail "openbox does not answer"; }
        xl_log "openbox ended at start (attempt $attempt): $(tr '\n' ' ' <"$log")"
    done
    rm -f "$log"
    xl_fail "openbox did not start"
}

# Copies the program (and the help page beside it) into a fresh empty folder,
# starts it there and waits for its main window.
xl_start_program() {
    local bin="$1"
    [ -x "$bin" ] || xl_fail "no program at $bin"
    XL_DIR="$(mktemp -d /tmp/morvadel-run.XXXXXX)"
    cp "$bin" "$XL_DIR/morvadel"
    local help
    help="$(dirname "$bin")/MorvadelHilfe.html"
    [ -f "$help" ] && cp "$help" "$XL_DIR/"
    # A script may put files (a settings file, say) into the folder first.
    if declare -F xl_prepare_folder >/dev/null; then xl_prepare_folder "$XL_DIR"; fi
    # One folder per script, so scripts run side by side keep their own logs.
    if [ -z "$XL_ART" ]; then XL_ART="$(cd "$(dirname "$bin")" && pwd)/xvfb-artifacts/$(basename "$0" .sh)"; fi
    mkdir -p "$XL_ART"
    # Once, with many scripts starting side by side, a program found no X
    # server on the display its Xvfb had just answered on, and ended at once;
    # why is not known.  The display is not what is tested: then (and only
    # then, with no window manager started on it yet) another Xvfb is
    # started and the program again, up to three times, and what the old
    # Xvfb said is kept for the log.
    local attempt
    for attempt in 1 2 3; do
        (cd "$XL_DIR" && exec env -u QT_QPA_PLATFORM ./morvadel) >"$XL_ART/program.log" 2>&1 &
        XL_PID=$!
        XL_WIN="$(timeout 20 xdotool search --sync --onlyvisible --class morvadel 2>/dev/null | head -1)"
        [ -n "$XL_WIN" ] && break
        if [ -n "${XL_WM_PID:-}" ] || kill -0 "$XL_PID" 2>/dev/null ||
            ! grep -q "could not connect to display" "$XL_ART/program.log"; then
            xl_fail "the main window did not appear (log: $XL_ART/program.log)"
        fi
        xl_log "the program could not connect to $XL_DISPLAY (attempt $attempt; Xvfb" \
            "$(kill -0 "$XL_XVFB_PID" 2>/dev/null && echo running || echo gone), it said: $(tr '\n' ' ' <"$XL_XVFB_LOG")); another Xvfb"
        kill "$XL_XVFB_PID" 2>/dev/null
        xl_start_xvfb
    done
    [ -n "$XL_WIN" ] || xl_fail "the main window did not appear (log: $XL_ART/program.log)"
    sleep 0.5  # let it paint
    xl_measure_menu
}

# xl_geometry W: sets X, Y (screen position of W's client area), WIDTH and
# HEIGHT.  Read from the X server itself: under a window manager, which puts
# the window into a frame of its own, xdotool's position is off by the frame.
xl_geometry() {
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print "X=" $4 }
        /Absolute upper-left Y/ { print "Y=" $4 } / Width:/ { print "WIDTH=" $2 }
        / Height:/ { print "HEIGHT=" $2 }')"
}

# The first sheet cell (OU(0), client 96,24 .. 143,47, pale cyan) shows where the
# client area starts: everything above it in the window is the menu bar.
xl_measure_menu() {
    xl_geometry "$XL_WIN"
    local at y
    at="$(xl_screen find '#C5F5F5' $((X + 120)) "$Y" 1 200)" || xl_fail "cannot find the first sheet cell in the window"
    y="$((${at#* } - Y))"
    XL_MENU_H=$((y - 24))
    xl_log "window $XL_WIN at $X,$Y size ${WIDTH}x$HEIGHT, menu bar $XL_MENU_H px"
}

# Screen coordinates of a client point.
xl_screen_xy() {
    xl_geometry "$XL_WIN"
    echo "$((X + $1)) $((Y + XL_MENU_H + $2))"
}

# xl_move_to SX SY: moves the pointer to a screen point and waits until it is
# there (xdotool's --sync would wait for ever when it is there already).
xl_move_to() {
    local X Y
    eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=')"
    if [ "${X:-}" = "$1" ] && [ "${Y:-}" = "$2" ]; then return 0; fi
    xdotool mousemove --sync "$1" "$2"
}

# xl_click_in W X Y [BUTTON] [REPEAT]: clicks at X,Y of window W (its place
# on the screen read by xdotool from the server at the moment, so a window a
# window manager framed or moved is followed).  One xdotool does it all: the
# pointer goes to a pixel beside the point first, so that the move to the
# point itself always is a move and --sync (which waits until the pointer has
# left where it was) cannot wait for ever; then the click, REPEAT times 80 ms
# apart (2: a double click).
xl_click_in() {
    xdotool mousemove --window "$1" $(($2 > 0 ? $2 - 1 : $2 + 1)) "$3" \
        mousemove --window "$1" --sync "$2" "$3" click --repeat "${5:-1}" --delay 80 "${4:-1}"
    sleep 0.2
}

# click_client X Y [BUTTON] [REPEAT]: clicks at client coordinates.
click_client() { xl_click_in "$XL_WIN" "$1" $((XL_MENU_H + $2)) "${3:-1}" "${4:-1}"; }

# The main window's game controls at their client coordinates: the sheet's
# rows by their top edge, the "Würfeln" button, and the player's cell of a
# row and column.
XL_ROW_TOP=(24 48 72 96 120 144 176 200 232 256 280 304 328 352 376 400 432 456)
roll() { click_client 516 18; }
# enter ROW COLUMN: clicks the player's cell.
enter() { click_client $((96 + 48 * $2 + 24)) $((${XL_ROW_TOP[$1]} + 12)); }
# xl_screen ARGS...: reads the screen's pixels (see x11_screen.py).
xl_screen() { /usr/bin/python3 "$XL_LIB/x11_screen.py" "$@"; }
# indicator: the colour of the turn indicator wcol1 (client 4,4, 16 x 16),
# red while the computer plays.
indicator() { xl_screen pixel "$XL_WIN" 12 $((XL_MENU_H + 12)); }
# watch_indicator PHASE...: watches the indicator until each phase is met in
# turn (is:#RRGGBB@SECONDS or not:#RRGGBB@SECONDS) and prints the colour that
# met the last; exits with the number of the first phase not met in time.
watch_indicator() { xl_screen wait "$XL_WIN" 12 $((XL_MENU_H + 12)) "$@"; }

# click_window W X Y [BUTTON]: clicks in window W (a dialog: no menu bar, so
# its client coordinates are the window's).
click_window() { xl_click_in "$1" "$2" "$3" "${4:-1}"; }

# key KEYS...: sends keys (xdotool names, e.g. ctrl+q, Return) to the main window.
key() { xdotool key --window "$XL_WIN" "$@"; sleep 0.2; }

# key_focused KEYS...: sends keys to whatever window has the keyboard (a dialog).
key_focused() { xdotool key "$@"; sleep 0.2; }

# shot NAME: screenshot of the whole screen; prints the file's path.
shot() {
    local f="$XL_ART/$1.png"
    import -window root "$f" || xl_fail "screenshot failed"
    echo "$f"
}

# wait_gone [SECONDS]: waits for the program to end; fails after the time.
wait_gone() {
    local t="${1:-5}"
    for _ in $(seq 1 $((t * 10))); do
        kill -0 "$XL_PID" 2>/dev/null || { wait "$XL_PID" 2>/dev/null; return 0; }
        sleep 0.1
    done
    xl_fail "the program is still running after ${t}s"
}

# xl_until SECONDS COMMAND...: runs COMMAND until it succeeds, for up to
# SECONDS; what a window shows reaches the accessibility bus a moment later,
# so every look-up waits up to a deadline instead of looking once.
xl_until() {
    local deadline=$((SECONDS + $1))
    shift
    while :; do
        "$@" && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.3
    done
}

# Windows of the program other than the main window (dialogs, message boxes).
xl_other_windows() {
    xdotool search --onlyvisible --class morvadel 2>/dev/null | grep -vx "$XL_WIN" || true
}

# wait_dialog [SECONDS]: waits until a second window of the program shows; prints
# its id, or nothing after the time (check: d="$(wait_dialog)"; [ -n "$d" ] || ...).
wait_dialog() {
    local t="${1:-5}" w
    for _ in $(seq 1 $((t * 10))); do
        w="$(xl_other_windows | head -1)"
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    echo "no dialog appeared within ${t}s" >&2
    return 1
}

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program under Xvfb in an empty folder, takes a screenshot,
# quits with Ctrl+Q and answers "Morvadel beenden?" with Return; the program
# must end within a few seconds and leave nothing behind in its folder.
# Usage: tests/xvfb_start_quit.sh path/to/morvadel
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel}")" && pwd)/$(basename "$1")"
xl_start_xvfb
xl_start_program "$bin"
before="$(cd "$XL_DIR" && find . -mindepth 1 -maxdepth 1 -printf '%P\n' | sort)"

eval "$(xdotool getwindowgeometry --shell "$XL_WIN")"
[ "$WIDTH" -eq 1032 ] || xl_fail "window is $WIDTH wide, not 1032"
echo "screenshot: $(shot start)"

key ctrl+q
box="$(wait_dialog 5)" || xl_fail "Ctrl+Q asked no question"
xl_log "question window $box: $(xdotool getwindowname "$box" 2>/dev/null)"
echo "screenshot: $(shot question)"
xdotool key --window "$box" Return 2>/dev/null || true  # the box is gone before the key-up
wait_gone 5
xl_log "program ended"

after="$(cd "$XL_DIR" && find . -mindepth 1 -maxdepth 1 -printf '%P\n' | sort)"
[ "$before" = "$after" ] || xl_fail "the folder changed: before [$before] after [$after]"
xl_log "folder unchanged: $after"
echo "PASS"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole game alone in seven columns played with keys only (xdotool key, no
# pointer), the dice and cells read over the accessibility bus as a screen
# reader has them; the game ends with the top-ten dialog, closed by Return.
# Usage: tests/xvfb_keyboard_game.sh path/to/morvadel
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel}")" && pwd)/$(basename "$1")"
xl_private_bus "$@"

# Settings: alone, seven columns (first roll, down, up, four free), no options.
xl_prepare_folder() { printf '\x10\x01\x06\x00\x03\x01\x00\x00' >"$1/Morvadel.cnf"; }

xl_start_xvfb
xl_start_a11y
xl_start_program "$bin"

/usr/bin/python3 "$here/atspi_keyboard_game.py" morvadel "$XL_WIN" "$XL_ART" | tee "$XL_ART/turns.log"
[ "${PIPESTATUS[0]}" -eq 0 ] || { shot failed >/dev/null; xl_fail "the keyboard game did not end as it should"; }
echo "screenshot: $(shot top_ten)"
dlg="$(wait_dialog 5)" || xl_fail "no top-ten dialog"
key_focused Return
for _ in $(seq 1 50); do [ -z "$(xl_other_windows)" ] && break; sleep 0.1; done
[ -z "$(xl_other_windows)" ] || xl_fail "Return did not close the top-ten dialog $dlg"
[ -f "$XL_DIR/Morvadel.hsc" ] && xl_fail "Return saved the list; it is the closing button"
key ctrl+q
wait_gone 10
echo "PASS"

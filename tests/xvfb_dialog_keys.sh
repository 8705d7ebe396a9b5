#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Return and Escape in the real dialogs under Xvfb, typed as real keys into
# whatever window has the keyboard: each dialog opens by its shortcut, and
# Return or Escape closes it again (about box, top-ten list, preferences).
# The main window must take the keys again after each.
# Usage: tests/xvfb_dialog_keys.sh path/to/morvadel
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel}")" && pwd)/$(basename "$1")"

# Settings: no quit question, alone, seven columns.
xl_prepare_folder() { printf '\x10\x01\x06\x00\x03\x01\x00\x00' >"$1/Morvadel.cnf"; }

xl_start_xvfb
xl_start_program "$bin"

# closes_by SHORTCUT KEY NAME: opens a dialog, presses KEY into it, and waits
# until the dialog is gone.
closes_by() {
    key_focused "$1"
    wait_dialog 5 >/dev/null || xl_fail "$3: $1 opened no dialog"
    sleep 0.3
    key_focused "$2"
    for _ in $(seq 1 30); do
        [ -z "$(xl_other_windows)" ] && { xl_log "$3: $2 closed it"; return 0; }
        sleep 0.1
    done
    echo "screenshot: $(shot "$3-$2")"
    xl_fail "$3: $2 left the dialog open"
}

closes_by ctrl+v Return about
closes_by ctrl+v Escape about
closes_by ctrl+b Return bestenliste
closes_by ctrl+b Escape bestenliste
closes_by ctrl+e Escape einstellungen
closes_by ctrl+e Return einstellungen

# The main window has the keyboard again: Ctrl+Q quits (no question set).
key_focused ctrl+q 2>/dev/null
wait_gone 5
echo "PASS"

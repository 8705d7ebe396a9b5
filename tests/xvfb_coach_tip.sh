#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The coach's first "Tipp" in a fresh folder under Xvfb: one roll, Ctrl+T
# once and then no input at all.  The tables are computed on the worker; the
# moment they are done the window must write them beside the program and
# show the tip in the status bar by itself, read from outside the process
# as a screen reader does.
# Usage: tests/xvfb_coach_tip.sh path/to/morvadel
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel}")" && pwd)/$(basename "$1")"
xl_private_bus "$@"

# Settings: alone, seven columns (first roll, down, up, four free), Pentoro extra.
xl_prepare_folder() { printf '\x10\x01\x06\x00\x03\x01\x00\x08' >"$1/Morvadel.cnf"; }

xl_start_xvfb
xl_start_a11y
xl_start_program "$bin"

a11y_objects() { /usr/bin/python3 "$here/atspi_names.py" morvadel dump; }

click_client 516 18   # Wurf1
sleep 0.5
key ctrl+t
# From here on nothing is sent to the window until the tip shows.
tip=""
deadline=$((SECONDS + 120))
while [ "$SECONDS" -lt "$deadline" ]; do
    tip="$(a11y_objects | awk -F'|' '$2 ~ /^Tipp: / { print $2; exit }')"
    [ -n "$tip" ] && break
    sleep 0.5
done
echo "screenshot: $(shot tip)"
[ -n "$tip" ] || xl_fail "no tip two minutes after one Ctrl+T (panel 2 stayed on the wait)"
xl_log "tip: '$tip'"
for kind in frei wurf1 ab auf; do
    [ -f "$XL_DIR/Morvadel-$kind-63p.tab" ] || xl_fail "no table file for $kind once the tip showed"
done

key ctrl+q
wait_gone 5
echo "PASS"

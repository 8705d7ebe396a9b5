#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time and memory of the real program under Xvfb: ten launches, each
# timed from exec to the main window mapped and visible (polled every 10 ms), and the peak resident
# memory of each run as /usr/bin/time -v reports it.  Prints median, min, max.
# Usage: bench/startup.sh path/to/morvadel [runs]
# Needs Xvfb, xdotool, xdpyinfo and /usr/bin/time (Debian package "time").
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/../tests/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel [runs]}")" && pwd)/$(basename "$1")"
runs="${2:-10}"
[ -x /usr/bin/time ] || xl_fail "/usr/bin/time is missing (apt-get install time)"
[ -x "$bin" ] || xl_fail "no program at $bin"

xl_start_xvfb
XL_DIR="$(mktemp -d /tmp/morvadel-bench.XXXXXX)"
cp "$bin" "$XL_DIR/morvadel"

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

ms_list="" kb_list=""
for i in $(seq 1 "$runs"); do
    t0=$(date +%s%N)
    (cd "$XL_DIR" && exec /usr/bin/time -v -o "$XL_DIR/time.$i" ./morvadel) >/dev/null 2>&1 &
    tpid=$!
    # xdotool's own --sync looks only every half second; asking every 10 ms is finer.
    win=""
    for _ in $(seq 1 2000); do
        win="$(xdotool search --onlyvisible --class morvadel 2>/dev/null | head -1)"
        [ -n "$win" ] && break
        sleep 0.01
    done
    t1=$(date +%s%N)
    [ -n "$win" ] || xl_fail "run $i: no window within 20 s"
    sleep 0.3  # let it settle, so the peak includes the first paint
    prog="$(pgrep -P "$tpid" | head -1)"
    [ -n "$prog" ] && kill "$prog"
    wait "$tpid" 2>/dev/null
    kb="$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$XL_DIR/time.$i")"
    ms=$(( (t1 - t0) / 1000000 ))
    echo "run $i: ${ms} ms to a visible window, peak RSS ${kb} KiB"
    ms_list="$ms_list$ms"$'\n'
    kb_list="$kb_list$kb"$'\n'
done

ms_sorted="$(printf '%s' "$ms_list" | sort -n)"
kb_sorted="$(printf '%s' "$kb_list" | sort -n)"
echo "startup: median $(printf '%s\n' "$ms_sorted" | median) ms (min $(printf '%s\n' "$ms_sorted" | head -1), max $(printf '%s\n' "$ms_sorted" | tail -1)) over $runs runs"
echo "peak RSS: median $(printf '%s\n' "$kb_sorted" | median) KiB (min $(printf '%s\n' "$kb_sorted" | head -1), max $(printf '%s\n' "$kb_sorted" | tail -1))"

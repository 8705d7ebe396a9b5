#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window on a dark desktop: under the GTK 3 platform theme with
# Adwaita's dark variant, plays three turns against the computer (Chance in
# three columns), then reads the screenshot.  The window's own background must
# be dark (the theme is on), both sheets must show figures, and in every sheet
# cell with a figure the figure must stand out from the cell's colour by at
# least 4.5:1.
# Usage: tests/xvfb_dark_theme.sh path/to/morvadel [SHOT]  (SHOT: copy of the window's picture)
set -u
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/xvfb_lib.sh
. "$here/xvfb_lib.sh"

bin="$(cd "$(dirname "${1:?usage: $0 path/to/morvadel [SHOT]}")" && pwd)/$(basename "$1")"
keep="${2:-}"
ls /usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so >/dev/null 2>&1 ||
    xl_fail "Qt's GTK 3 platform theme is not installed (qt6-gtk-platformtheme)"
export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark

# Settings: no quit question, save settings and high scores, against the
# computer, dice set 3, column mode 1; no game options.
xl_prepare_folder() { printf '\x10\x01\x0e\x00\x03\x01\x00\x00' >"$1/Morvadel.cnf"; }

xl_start_xvfb
xl_start_program "$bin"

# wait_turn_back SECONDS: until the computer has had its turn (the indicator
# turned red and left red again).
wait_turn_back() { watch_indicator "is:#FF0000@$1" "not:#FF0000@$1" >/dev/null; }

# Chance never scores nothing: the first-roll column, the bottom-up column
# (Chance is its first cell) and a free column each take it after one roll.
for c in 0 2 3; do
    roll
    enter 15 "$c"
    wait_turn_back 30 || xl_fail "the computer's turn after column $((c + 1)) did not end"
done
sleep 0.3
png="$(shot dark_theme)"
echo "screenshot: $png"
xl_geometry "$XL_WIN"
if [ -n "$keep" ]; then
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$keep" || xl_fail "cannot keep the screenshot"
fi

# The client area as raw RGB, read by the check below.
raw="$XL_ART/client.rgb"
convert "$png" -crop "1032x479+$X+$((Y + XL_MENU_H))" +repage -depth 8 rgb:"$raw" ||
    xl_fail "cannot cut the client area out of the screenshot"
python3 - "$raw" <<'PY' || xl_fail "the dark theme check failed"
import sys

W, H = 1032, 479
data = open(sys.argv[1], "rb").read()
if len(data) != W * H * 3:
    sys.exit(f"client picture has {len(data)} bytes, not {W * H * 3}")

def px(x, y):
    i = (y * W + x) * 3
    return data[i], data[i + 1], data[i + 2]

def lum(c):
    def ch(v):
        s = v / 255
        return s / 12.92 if s <= 0.03928 else ((s + 0.055) / 1.055) ** 2.4
    return 0.2126 * ch(c[0]) + 0.7152 * ch(c[1]) + 0.0722 * ch(c[2])

def ratio(a, b):
    la, lb = lum(a), lum(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)

# The window's background beside the first row caption: dark under the theme.
back = px(60, 25)
if lum(back) > 0.1:
    sys.exit(f"the window background is {back}: the dark theme is not on")
print(f"window background {'#%02X%02X%02X' % back}")

ROW_TOP = [24, 48, 72, 96, 120, 144, 176, 200, 232, 256, 280, 304, 328, 352, 376, 400, 432, 456]
faint, figures = [], {"OU": 0, "CM": 0}
for name, left in (("OU", 96), ("CM", 600)):
    for r, top in enumerate(ROW_TOP):
        for c in range(7):
            x0, y0 = left + 48 * c, top
            # Inside the grid line and any frame: the cell's colour and its figure.
            inner = [px(x, y) for y in range(y0 + 4, y0 + 20) for x in range(x0 + 4, x0 + 44)]
            cell = max(set(inner), key=inner.count)
            ink = [p for p in inner if sum(abs(p[i] - cell[i]) for i in range(3)) > 24]
            if len(ink) < 4:
                continue  # an empty cell
            figures[name] += 1
            best = max(ratio(p, cell) for p in ink)
            if best < 4.5:
                faint.append(f"{name} row {r} column {c + 1}: {best:.2f}:1 on {'#%02X%02X%02X' % cell}")
print(f"cells with figures: player {figures['OU']}, computer {figures['CM']}")
if figures["OU"] < 3 or figures["CM"] < 3:
    sys.exit("too few figures on the sheets to judge")
if faint:
    sys.exit("faint figures: " + "; ".join(faint[:8]))
PY

key ctrl+q 2>/dev/null   # the window is gone before the key is let go
wait_gone 10
echo "PASS"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed SVG icon and the PNGs painted by the program show the same
# picture: the SVG, rendered at 256 pixels, may differ from the painted
# 256-pixel icon only by anti-aliasing (RMSE under 2 %).
set -eu
svg=$1 png=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rsvg-convert -w 256 -h 256 "$svg" -o "$tmp/svg.png"
# compare prints "absolute (normalised)" on stderr and exits 1 when the images differ at all.
out=$(compare -metric RMSE "$tmp/svg.png" "$png" null: 2>&1 || true)
rmse=$(echo "$out" | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')
[ -n "$rmse" ] || { echo "compare failed: $out"; exit 1; }
echo "RMSE between the SVG and the painted icon: $rmse"
awk -v r="$rmse" 'BEGIN { exit !(r < 0.02) }' || { echo "the SVG icon no longer matches the window icon"; exit 1; }

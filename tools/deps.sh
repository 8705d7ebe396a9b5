#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and testing Morvadel needs on Debian 12.  As root it
# runs apt-get itself; otherwise it prints the one command to run and stops.
# Usage: tools/deps.sh play|test
set -eu
what=${1:-play}
pkgs="cmake ninja-build g++ qt6-base-dev qt6-translations-l10n fonts-dejavu-core xdg-utils"
if [ "$what" = test ]; then
  pkgs="$pkgs libgtest-dev libbenchmark-dev xvfb xauth x11-utils xdotool imagemagick time \
clang libclang-rt-14-dev at-spi2-core gir1.2-atspi-2.0 python3-gi dbus dbus-x11 \
librsvg2-bin openbox wmctrl desktop-file-utils appstream lintian dpkg-dev fakeroot file \
qt6-gtk-platformtheme qt6-wayland weston"
fi
missing=""
for p in $pkgs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
else
  echo "Missing packages. Please run:"
  echo "  sudo apt-get install -y --no-install-recommends$missing"
  exit 1
fi

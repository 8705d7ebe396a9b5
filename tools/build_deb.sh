#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in FOLDER the way Debian builds its own: compiler
# and linker flags from dpkg-buildflags with every hardening feature (stack
# protector, _FORTIFY_SOURCE, full RELRO, PIE), the build folder's name kept
# out of the binary, and the archive's time stamps from the changelog unless
# SOURCE_DATE_EPOCH is set.  Prints the package's path as its last line.
# Usage: tools/build_deb.sh FOLDER
set -eu
cd "$(dirname "$0")/.."
build="${1:?usage: $0 FOLDER}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
# dpkg-buildflags maps the source folder (the current one) to "."; the build
# folder gets the same, so two folders build the same bytes.
map="-ffile-prefix-map=$build=."
CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
export CFLAGS="$(dpkg-buildflags --get CFLAGS) $CPPFLAGS $map"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS $map"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
rm -f "$build/CMakeCache.txt"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DMORVADEL_TESTS=OFF -DMORVADEL_TOOLS=OFF -DMORVADEL_BENCH=OFF -DMORVADEL_UNITY=ON >/dev/null
cmake --build "$build" -j "${JOBS:-6}" >/dev/null
rm -f "$build"/morvadel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/morvadel_${version}_amd64.deb"
[ -f "$deb" ] || { echo "FAIL: no package $deb" >&2; exit 1; }
echo "$deb"

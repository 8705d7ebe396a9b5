#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Morvadel and runs every test: the headless
# suite, the Qt tests and the real-window scripts under Xvfb, then the whole
# suite again with address and undefined-behaviour sanitizers, the Debian
# package installed and played as a fresh user, then each fuzz target for a
# bounded time.
set -eu
cd "$(dirname "$0")/.."
tools/deps.sh test
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" -LE xvfb
# The real-window scripts wait on the window most of the time, and each has a
# display of its own: twice as many run at once as there are processors.
ctest --test-dir build --output-on-failure -j "$((2 * jobs))" -L xvfb

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVADEL_SANITIZE=ON -DMORVADEL_BENCH=OFF
cmake --build build-asan -j "$jobs"
# The system's font and bus libraries keep some allocations until exit.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE xvfb

# The Debian package as a player meets it: built, checked, installed, played
# by a fresh user, removed.  It installs a package, so it runs only as root
# (as on the CI machine); elsewhere it says so and is skipped.
if [ "$(id -u)" -eq 0 ]; then
  bash tools/package_check.sh
else
  echo "Skipping the package check: it needs root."
fi

if [ -f tools/fuzz.sh ]; then
  tools/fuzz.sh "${FUZZ_SECONDS:-60}"
fi
echo "All tests passed."

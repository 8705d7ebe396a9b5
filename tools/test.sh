#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Morvadel and runs every test: the headless
# suite, the Qt tests and the real-window scripts under Xvfb (beside them the
# Debian package installed and played as a fresh user), then the whole suite
# again with address and undefined-behaviour sanitizers, and each fuzz target
# for a bounded time.  Each stage's start is printed as it comes, and how
# long each took at the end (also when one fails).
set -eu
cd "$(dirname "$0")/.."

t0=$SECONDS
stage_name="" stage_start=$SECONDS stages=""
stage() {
  local now=$SECONDS
  if [ -n "$stage_name" ]; then
    stages+="$(printf '  %-58s %5d s' "$stage_name" $((now - stage_start)))"$'\n'
  fi
  stage_name=${1:-} stage_start=$now
  if [ -n "$stage_name" ]; then echo "== $(date -u +%H:%M:%S) $stage_name (at $((now - t0)) s)"; fi
}
# The jobs running beside the tests: the other builds, the package check,
# the random-play runs beside the fuzzers.
build_job="" package_job="" played_job=""
kill_tree() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
finish() {
  local status=$?
  # Builds still running beside a stage that failed go with it.
  local job
  for job in $build_job $package_job $played_job; do kill_tree "$job"; done
  stage
  printf 'Stage times:\n%s  %-58s %5d s\n' "$stages" "whole run" $((SECONDS - t0))
  exit $status
}
trap finish EXIT

stage "dependencies"
tools/deps.sh test
jobs=$(nproc)
root=false
[ "$(id -u)" -eq 0 ] && root=true

stage "build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVADEL_UNITY=ON
cmake --build build -j "$jobs"

# From here on the other builds (sanitizers, fuzz targets, the two Debian
# packages) run beside the tests, at the lowest priority, so that they only
# use the processors the tests leave: a test gets a processor whenever it
# wants one.  Once the packages are built, the package check (which waits on
# a window most of its time) runs beside the tests too, at their priority.
mkdir -p build
(
  set -e
  exec >build/other-builds.log 2>&1
  # The sanitizer suite reads the column tables the first suite makes.
  rm -f build-asan/built
  nice -n 19 cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVADEL_SANITIZE=ON \
    -DMORVADEL_BENCH=OFF -DMORVADEL_UNITY=ON -DMORVADEL_TEST_TABLES="$PWD/build/test-tables"
  # Configured now, while the suite keeps the processors busy: configuring
  # takes one processor for seconds, and later it would leave the other idle.
  if [ -f tools/fuzz.sh ]; then nice -n 19 tools/fuzz.sh configure; fi
  nice -n 19 cmake --build build-asan -j "$jobs"
  # The sanitizer suite starts now; the fuzz targets are built beside it.
  touch build-asan/built
  if [ -f tools/fuzz.sh ]; then nice -n 19 tools/fuzz.sh build; fi
) &
build_job=$!
# The Debian package as a player meets it: built, checked, installed, played
# by a fresh user, removed.  It installs a package, so it runs only as root
# (as on the CI machine); elsewhere it says so and is skipped.
if $root; then
  (
    set -e
    exec >build/package-check.log 2>&1
    JOBS=$jobs nice -n 19 tools/build_deb.sh build-deb
    JOBS=$jobs nice -n 19 tools/build_deb.sh build-deb-again/elsewhere
    # It builds both packages itself first: with them built, that only packs
    # them again.
    JOBS=$jobs bash tools/package_check.sh
  ) &
  package_job=$!
else
  echo "Skipping the package check: it needs root."
fi

stage "headless and Qt suite; beside it builds, package check"
ctest --test-dir build --output-on-failure -j "$jobs" -LE xvfb

# The real-window scripts wait on the window most of the time, and each has a
# display of its own: twice as many run at once as there are processors.
stage "real-window scripts; beside them builds, package check"
xvfb=0
ctest --test-dir build --output-on-failure -j "$((2 * jobs))" -L xvfb || xvfb=$?
# The sanitizer build marks its end.  The fuzz targets may still be building
# and the package check still playing: both go on beside the sanitizer suite.
while [ ! -e build-asan/built ] && kill -0 "$build_job" 2>/dev/null; do sleep 1; done
built=0
if [ ! -e build-asan/built ]; then
  wait "$build_job" || true
  built=1 build_job=""
fi
# Reports a failed build beside the tests, and whether one failed.
build_failed() {
  [ "$built" -eq 0 ] && return 1
  tail -40 build/other-builds.log
  echo "FAIL: the builds beside the tests (log: build/other-builds.log)"
}
fuzz_build_done() {
  if [ -n "$build_job" ]; then wait "$build_job" || built=$?; fi
  build_job=""
}
packaged=0
package_check_done() {
  [ -n "$package_job" ] || return 0
  wait "$package_job" || packaged=$?
  package_job=""
  echo "== package check (log: build/package-check.log)"
  if [ "$packaged" -ne 0 ]; then
    tail -60 build/package-check.log
    echo "FAIL: the package check"
  else
    cat build/package-check.log
  fi
}
if [ "$xvfb" -ne 0 ] || [ "$built" -ne 0 ]; then
  build_failed || true
  package_check_done
  exit 1
fi
# Before the fuzzers, which want every processor, or at the end.
others_done() {
  fuzz_build_done
  package_check_done
  if build_failed || [ "$packaged" -ne 0 ]; then exit 1; fi
}

# The sanitizer suite, at the priority given first: beside the package
# check's player, which waits on deadlines, it takes the processors the player
# leaves.  The system's font and bus libraries keep some allocations until
# exit.  The checks of the source tree itself ran in the first suite.
sanitized() {
  local priority=$1
  shift
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    nice -n "$priority" ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE 'xvfb|source' "$@"
}
# The random-play runs are most of the sanitizer suite and wait on nothing:
# they run beside the fuzzers, at the lowest priority, on the processors the
# fuzzers leave while they merge what they found.  The fuzzers' time is
# fixed; their processors are theirs as before.
random_play='^Runs/RandomPlay\.'
if [ -f tools/fuzz.sh ]; then
  stage "sanitizer suite but random play; beside it builds, package"
  sanitized 10 -E "$random_play"
  others_done

  stage "fuzzing; beside it the random-play runs under the sanitizers"
  (
    renice -n 19 -p "$BASHPID" >/dev/null
    sanitized 0 -R "$random_play" >build-asan/random-play.log 2>&1
  ) &
  played_job=$!
  fuzzed=0
  tools/fuzz.sh "${FUZZ_SECONDS:-60}" || fuzzed=$?

  stage "the rest of the random-play runs under the sanitizers"
  played=0
  wait "$played_job" || played=$?
  played_job=""
  cat build-asan/random-play.log
  if [ "$played" -ne 0 ]; then
    echo "FAIL: the random-play runs under the sanitizers (log: build-asan/random-play.log)"
  fi
  if [ "$played" -ne 0 ] || [ "$fuzzed" -ne 0 ]; then exit 1; fi
else
  stage "sanitizer suite; beside it the package check"
  sanitized 10
  others_done
fi
stage
echo "All tests passed."

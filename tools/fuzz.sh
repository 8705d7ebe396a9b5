#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets of the settings reader, the top-ten reader, the
# saved-game loader and the saved game played out to its end (clang,
# libFuzzer, address and undefined-behaviour sanitizers) and runs each for
# the given number of seconds over its seed corpus in tests/fuzz/corpus (the
# played-out games start from the saved-game corpus).  They run one after the
# other, each with FUZZ_JOBS processes (default: every core, at most 8), so
# each target gets the whole machine for its time.  New inputs stay in
# build-fuzz/corpus, findings in build-fuzz/findings.
# Usage: tools/fuzz.sh [seconds-per-target]     (default 60)
#        tools/fuzz.sh build                    (only builds the targets)
#        tools/fuzz.sh configure                (only configures their build)
set -eu
cd "$(dirname "$0")/.."
readers="settings highscores savegame play"

# Optimised as the fuzzers run fastest; line tables are all a finding's stack
# needs, and they build in three quarters of the time full debugging
# information takes.
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMORVADEL_QT=OFF -DMORVADEL_FUZZ=ON -DMORVADEL_BENCH=OFF -DMORVADEL_UNITY=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" >/dev/null
[ "${1:-}" = configure ] && exit 0
# shellcheck disable=SC2046
cmake --build build-fuzz -j "${JOBS:-$(nproc)}" $(for r in $readers; do echo "--target fuzz_$r"; done)
[ "${1:-}" = build ] && exit 0

seconds=${1:-60}
cores=$(nproc)
jobs=${FUZZ_JOBS:-$(( cores < 8 ? cores : 8 ))}

fuzz() {
  local reader=$1 seeds=tests/fuzz/corpus/$1
  [ "$reader" = play ] && seeds=tests/fuzz/corpus/savegame
  local work=build-fuzz/corpus/$reader findings=build-fuzz/findings/$reader
  mkdir -p "$work" "$findings"
  # Leaks are looked for when each worker ends; looking after every input that
  # allocates would cost more than the input itself.
  ./build-fuzz/tests/fuzz/fuzz_$reader -fork="$jobs" -max_total_time="$seconds" -timeout=10 \
    -detect_leaks=0 -artifact_prefix="$findings/" "$work" "$seeds" >"build-fuzz/fuzz_$reader.log" 2>&1
}

status=0
for reader in $readers; do
  log=build-fuzz/fuzz_$reader.log
  if fuzz "$reader"; then result=ok; else result=FAILED; status=1; fi
  runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  echo "fuzz_$reader: $result, ${runs:-0} executions in ${seconds} s with $jobs jobs (log: $log)"
  if [ "$result" = FAILED ]; then
    grep -E 'ERROR|SUMMARY|runtime error|state not sane|cannot be finished' "$log" | head -20 || true
    ls "build-fuzz/findings/$reader"
  fi
done
exit $status

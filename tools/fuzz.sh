#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets of the settings reader, the top-ten reader, the
# saved-game loader and the saved game played out to its end (clang,
# libFuzzer, address and undefined-behaviour sanitizers) and runs each for
# the given number of seconds over its seed corpus in tests/fuzz/corpus (the
# played-out games start from the saved-game corpus), with FUZZ_JOBS
# processes (default: the cores, at most 8).  New inputs stay in
# build-fuzz/corpus, findings in build-fuzz/findings.
# Usage: tools/fuzz.sh [seconds-per-target]     (default 60)
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
cores=$(nproc)
jobs=${FUZZ_JOBS:-$(( cores < 8 ? cores : 8 ))}

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMORVADEL_QT=OFF -DMORVADEL_FUZZ=ON -DMORVADEL_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_settings fuzz_highscores fuzz_savegame fuzz_play

status=0
for reader in settings highscores savegame play; do
  seeds=tests/fuzz/corpus/$reader
  [ "$reader" = play ] && seeds=tests/fuzz/corpus/savegame
  work=build-fuzz/corpus/$reader
  findings=build-fuzz/findings/$reader
  log=build-fuzz/fuzz_$reader.log
  mkdir -p "$work" "$findings"
  # Leaks are looked for when each worker ends; looking after every input that
  # allocates would cost more than the input itself.
  if ./build-fuzz/tests/fuzz/fuzz_$reader -fork="$jobs" -max_total_time="$seconds" -timeout=10 \
       -detect_leaks=0 -artifact_prefix="$findings/" "$work" "$seeds" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
  fi
  runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  echo "fuzz_$reader: $result, ${runs:-0} executions in ${seconds} s with $jobs jobs (log: $log)"
  if [ "$result" = FAILED ]; then
    grep -E 'ERROR|SUMMARY|runtime error|state not sane|cannot be finished' "$log" | head -20 || true
    ls "$findings"
  fi
done
exit $status

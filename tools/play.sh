#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Morvadel and starts it.
set -eu
cd "$(dirname "$0")/.."
tools/deps.sh play
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVADEL_BENCH=OFF -DMORVADEL_TESTS=OFF
cmake --build build --target morvadel
exec build/morvadel

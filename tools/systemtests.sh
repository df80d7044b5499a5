#!/usr/bin/env bash
# Builds the optimised tree without sanitizers (build-rel/) and runs the
# system tests of tests/system: the farm on a Slurm cluster the tests start,
# and the Blender add-on in headless Blender. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
jobs=$(nproc)
cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORV_TESTS=OFF -DZORV_SYSTEM_TESTS=ON >/dev/null
cmake --build build-rel -j "$jobs"
ctest --test-dir build-rel --output-on-failure --timeout 3000 -j "$jobs" "$@"

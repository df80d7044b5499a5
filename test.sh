#!/usr/bin/env bash
# Builds the sanitizer test tree (build-check/) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh
jobs=$(nproc)
cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORV_SANITIZE=ON -DZORV_TESTS=ON >/dev/null
cmake --build build-check -j "$jobs"
cd build-check
# A test that hangs is stopped and reported rather than holding the run.
ctest --output-on-failure --timeout 3000 -j "$jobs" "$@"

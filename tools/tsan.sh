#!/usr/bin/env bash
# Builds the ThreadSanitizer tree (build-tsan/) and runs the tests labelled "threads".
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
jobs=$(nproc)
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORV_TSAN=ON -DZORV_TESTS=ON >/dev/null
cmake --build build-tsan -j "$jobs" --target threads_tests
cd build-tsan
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
ctest --output-on-failure --timeout 3000 -j "$jobs" -L threads "$@"

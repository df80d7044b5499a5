#!/usr/bin/env bash
# Builds the optimised tree (build/) and runs the sample through it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORV_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" > build/build.log 2>&1 || { cat build/build.log; exit 1; }
exec build/bin/zorv_corecheck "$@"

#!/usr/bin/env bash
# Builds the optimised tree (build/) and renders the sample scene (first.png) through
# the console launcher. Arguments, when given, go to the launcher instead
# (for example: ./run.sh -c 'help;').
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORV_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" > build/build.log 2>&1 || { cat build/build.log; exit 1; }
if [ "$#" -eq 0 ]; then set -- scenes/first.zs; fi
exec build/bin/zorv3l_64 -l build/bin/ "$@"

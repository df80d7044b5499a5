#!/usr/bin/env bash
# Builds the optimised tree without sanitizers (build-rel/) and runs the
# system tests of tests/system: the farm on a Slurm cluster the tests start,
# the Blender add-on in headless Blender, and the feature gallery (every row of
# docs/features.md rendered beside its control, tests/system/gallery). Arguments
# go to ctest (-R gallery runs the gallery alone).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
jobs=$(nproc)
# Optimised without debug information, and only what the tests start (the
# engine with its own core, the launcher, the client library, the add-on's
# helper and the farm's tools): the tree costs CI a few minutes.
cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DZORV_CORES=fpu -DZORV_TESTS=OFF -DZORV_SYSTEM_TESTS=ON >/dev/null
cmake --build build-rel -j "$jobs" --target system_tests
ctest --test-dir build-rel --output-on-failure --timeout 3000 -j "$jobs" "$@"

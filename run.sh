#!/usr/bin/env bash
# The first picture: installs what building and rendering need (tools/deps.sh
# build), builds the optimised tree build/ with only what a render uses (the
# console launcher, the engine library, its resource archive and the engine
# core for this processor) and renders the sample scene scenes/first.zs to
# first.png beside it (in this folder). Arguments, when given, go to the launcher
# instead (for example: ./run.sh -c 'help;', ./run.sh scenes/cornell.zs).
# ./test.sh installs the rest and builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
here=$PWD
bash "$here/tools/deps.sh" build
# The core for this processor: the engine loads the most capable core it
# finds beside itself. A tree configured before (tools/check_builds.sh builds
# every core) keeps its own choice, and all its cores are rebuilt.
cores=()
if [ ! -f "$here/build/CMakeCache.txt" ]; then
  flags=$(grep -m1 '^flags' /proc/cpuinfo 2>/dev/null || true)
  case " $flags " in
    *" avx2 "*" fma "* | *" fma "*" avx2 "*) core=avx2 ;;
    *" avx "*) core=avx ;;
    *" sse4_2 "*) core=sse4 ;;
    *) core=fpu ;;
  esac
  cores=(-DZORV_CORES="${ZORV_RUN_CORE:-$core}")
fi
echo "*** Building build/ (the log is build/build.log)"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORV_TESTS=OFF "${cores[@]}" >/dev/null
cmake --build "$here/build" -j "$(nproc)" --target zorv3l_64 zorv3_engine zorv_resources zorv_cores \
  >"$here/build/build.log" 2>&1 || { cat "$here/build/build.log"; exit 1; }
if [ "$#" -eq 0 ]; then set -- scenes/first.zs; fi
exec "$here/build/bin/zorv3l_64" -l "$here/build/bin/" "$@"

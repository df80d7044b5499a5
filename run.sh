#!/usr/bin/env bash
# The first picture: installs what building and rendering need (tools/deps.sh
# build), builds the optimised tree build/ with only what a render uses (the
# console launcher, the engine library, its resource archive and an engine
# core this processor runs, and the farm's zorv-farm and zorv-farm-join) and
# renders the sample scene scenes/first.zs to
# first.png in the current folder. Arguments, when given, go to the launcher
# instead (for example: ./run.sh -c 'help;', ./run.sh scenes/cornell.zs), and
# run where the script was started: a scene's name is read from there, and
# its pictures are written there, whichever folder run.sh lies in.
# ./test.sh installs the rest and builds and runs every test.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"
here=$PWD
bash "$here/tools/deps.sh" build
# A fresh tree is optimised as the deliverables are (-O2) but without debug
# information, which builds in about three quarters of the time. Its core is
# zorv3fpu_64.so, made of the engine's own objects (no compile of its own) and
# run by every x86-64 processor; ZORV_RUN_CORE=auto builds the core tuned for
# this processor instead (avx2, avx or sse4: a second compile of the engine,
# about twice the build), or name one (avx2, avx, sse4, fpu). The engine loads
# the most capable core it finds beside itself. A tree configured before keeps
# its own choices (tools/check_builds.sh: RelWithDebInfo with every core), and
# all its cores are rebuilt.
config=()
if [ ! -f "$here/build/CMakeCache.txt" ]; then
  core=${ZORV_RUN_CORE:-fpu}
  if [ "$core" = auto ]; then
    flags=$(grep -m1 '^flags' /proc/cpuinfo 2>/dev/null || true)
    case " $flags " in
      *" avx2 "*" fma "* | *" fma "*" avx2 "*) core=avx2 ;;
      *" avx "*) core=avx ;;
      *" sse4_2 "*) core=sse4 ;;
      *) core=fpu ;;
    esac
  fi
  config=(-DZORV_CORES="$core" -DCMAKE_BUILD_TYPE=Release
          -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG")
fi
echo "*** Building build/ (the log is build/build.log)"
cmake -S "$here" -B "$here/build" -G Ninja -DZORV_TESTS=OFF "${config[@]}" >/dev/null
cmake --build "$here/build" -j "$(nproc)" --target zorv3l_64 zorv3_engine zorv_resources zorv_cores zorv_farm \
  >"$here/build/build.log" 2>&1 || { cat "$here/build/build.log"; exit 1; }
if [ "$#" -eq 0 ]; then set -- "$here/scenes/first.zs"; fi
cd "$caller"
exec "$here/build/bin/zorv3l_64" -l "$here/build/bin/" "$@"

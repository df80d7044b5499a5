#!/usr/bin/env bash
# Builds and checks the deliverables: the tree build/
# with every CPU-tuned core, and the 32-bit tree build32/.
#
#   tools/check_builds.sh            # both
#   tools/check_builds.sh cores      # build/ and the core checks only
#   tools/check_builds.sh 32         # build32/ and its checks only
#   tools/check_builds.sh ci32       # the same with the 32-bit suite limited to
#                                    # what 32 bits change (label "width"; CI's
#                                    # 64-bit stages run every test)
#
# The core checks: each core's link (with --no-undefined against the base
# parts and the bitmaps only, so a direct call into the file system, the
# image files, the toolkit or compression fails to link), the start-up tests
# on each core in turn, and the core files beside the engine library (tags,
# loader order, byte-identical files through every core, exports, needed
# libraries and the code a core holds). The 32-bit checks: the
# suite built for i386, the sample scenes through zorv3l_32 against
# zorv3l_64 (the same output but the platform string), and the client
# library's exports against the 64-bit ones.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
jobs=${JOBS:-$(nproc)}
bash tools/deps.sh

stage() {
  local name=$1
  shift
  local start=$SECONDS rc=0
  "$@" || rc=$?
  echo "--- $name: $((SECONDS - start)) s"
  return $rc
}

cores=(zorv3avx2_64.so zorv3avx_64.so zorv3sse4_64.so zorv3fpu_64.so zorv3fpu_64d.so)

if [ "$what" = all ] || [ "$what" = cores ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORV_TESTS=ON -DZORV_CORES=all >/dev/null
  stage "build/ with every core" cmake --build build -j "$jobs"
  for core in "${cores[@]}"; do
    (cd build && ZORV_TEST_CORE=$core ctest -R '^coremodule_start$' --output-on-failure)
  done
  (cd build && ctest -L coremodule --output-on-failure)
fi


# How this machine runs i386 programs, found once: natively when the kernel
# runs a tiny -m32 program, else through qemu-i386 (qemu-user);
# ZORV_I386_EMULATE=1 takes the emulator anyway, so that road can be tried on
# any machine. Sets emu (the command to put in front of an i386 program, empty
# when native).
emu=()
i386_runner() {
  local probe rc=0
  probe=$(mktemp -d)
  echo 'int main(void) { return 7; }' >"$probe/p.c"
  gcc -m32 -o "$probe/p" "$probe/p.c"
  "$probe/p" 2>"$probe/err" || rc=$?
  local why
  if [ "${ZORV_I386_EMULATE:-0}" = 1 ]; then
    why="ZORV_I386_EMULATE=1"
  elif [ "$rc" = 7 ]; then
    echo "=== 32-bit programs run natively"
    rm -rf "$probe"
    return
  else
    local err
    err=$(head -c 200 "$probe/err" | tr '\n' ' ' | sed 's/ *$//')
    why="this kernel does not run i386 programs: exit $rc${err:+ ($err)}"
  fi
  emu=(/usr/bin/qemu-i386)
  rc=0
  "${emu[@]}" "$probe/p" || rc=$?
  rm -rf "$probe"
  if [ "$rc" != 7 ]; then
    echo "!!! ${emu[0]} does not run a 32-bit program either (exit $rc)"
    exit 1
  fi
  echo "=== 32-bit programs run through ${emu[*]} ($why)"
}

# The 32-bit suite: all of it where i386 programs run natively. Through the
# emulator, ctest runs each test in qemu-i386, but a program that a test
# starts itself (the launcher, the C host, the console probe in tmux, the
# archive tool) is handed to the kernel, which refuses it: those tests are
# left to machines that run i386 programs natively, and the log names them
# (found by tracing the suite's exec calls under the emulator).
native32_spawning=(
  core_rsrcarchive engine_host gui_console net_filecommands net_servers launcher_launcher launcher_farmcontract launcher_escapes
  lights_sky_launcher render_cornell render_launcherrender render_photonlauncher render_settingseffects
  render_z2launcher render_examples render_raylimits render_shadingscenes animation_launcher gui_selftest_x11
  gui_engine render_mlt render_specialcameras render_gicachelauncher render_postprocessscenes render_translucentlauncher
  render_previewx11 client_api_regen
)
# Tests that pass natively but not reliably under the emulator's signal
# handling: render_preview raises SIGINT in a threaded process, which
# qemu-i386 ends in terminate(); the Java VM of java_binding polls its
# safepoints through SIGSEGV, which now and then kills the emulated VM
# (the 64-bit suite runs the binding's tests on every machine); and
# core_memorylimit sets an address-space limit and reads what the process
# maps, which under the emulator are those of its own 64-bit process.
native32_emulator_limits=(render_preview java_binding core_memorylimit)
# ci32 builds and runs only the tests of what 32 bits change: the layouts,
# the command cells, the client library, the engine's loading, the launcher.
width_only=0
[ "$what" = ci32 ] && width_only=1
suite32() {
  local labels=()
  if [ "$width_only" = 1 ]; then
    labels=(-L width)
    echo "=== the 32-bit suite: the tests labelled width (the 64-bit suites run every test)"
  fi
  # The OpenCL device tests need an OpenCL runtime of the process's width:
  # the machine has the 64-bit one only, and the 64-bit suite runs them.
  echo "=== the OpenCL device tests (label opencl) run in the 64-bit suite: there is no i386 OpenCL runtime"
  if [ ${#emu[@]} = 0 ]; then
    (cd build32 && ctest --output-on-failure --timeout 3000 -j "$jobs" ${labels[@]+"${labels[@]}"} -LE opencl)
    return
  fi
  local regex
  regex="^($(IFS='|'; echo "${native32_spawning[*]}|${native32_emulator_limits[*]}"))\$"
  echo "=== left to machines that run i386 programs natively: the tests that start 32-bit programs of their own"
  echo "    (${native32_spawning[*]}) and a test the emulator cannot run (${native32_emulator_limits[*]})"
  (cd build32 && ctest --output-on-failure --timeout 3000 -j "$jobs" -E "$regex" ${labels[@]+"${labels[@]}"} -LE opencl)
}

if [ "$what" = all ] || [ "$what" = 32 ] || [ "$what" = ci32 ]; then
  i386_runner
  # CI's narrower stage compiles the same optimised code without debug
  # information, which compiles faster.
  build32_type=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  if [ "$width_only" = 1 ]; then
    build32_type=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG")
  fi
  cmake -S . -B build32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/i386.cmake "${build32_type[@]}" \
    -DZORV_TESTS=ON "-DZORV_I386_EMULATOR=${emu[*]}" >/dev/null
  if [ "$width_only" = 1 ]; then
    stage "build32/ (the deliverables and the width tests)" cmake --build build32 -j "$jobs" \
      --target zorv3_engine zorv3l_64 zorv3c_64 zorv_resources width_tests
  else
    stage "build32/" cmake --build build32 -j "$jobs"
  fi
  # The 64-bit launcher and client library to compare with: the test tree's
  # when it is there (CI has just built it), else build/.
  tree64=build-check
  if [ ! -x "$tree64/bin/zorv3l_64" ]; then
    tree64=build
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORV_TESTS=ON >/dev/null
    cmake --build build -j "$jobs" --target zorv3_engine zorv3l_64 zorv3c_64
  fi
  failed=0
  compared=0
  checks_start=$SECONDS
  # Each launcher runs every scene in a scratch folder of its own (the
  # scenes' includes are named from the top of the tree, which a link
  # provides), so the files the scenes write can be compared too. Timing
  # figures differ from run to run and are left out of the comparison.
  root=$(pwd)
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  # Percentages short of 100 come at least every 2 s when piped, so their
  # count follows the speed of the run.
  timeless() {
    sed -E 's/^\*\*\* Total time .*/*** Total time <t>/; s/ (elapsed|remaining): [0-9:]+//g
      /^\*\*\* Frame -?[0-9]+ [0-9]{1,2}%$/d; /^\*\*\* Done [0-9]{1,2}%$/d'
  }
  # Through the emulator, the Cornell box (minutes of final gathering) is
  # left to native machines.
  native32_scenes=(scenes/cornell.zs)
  # Every scene runs without the information bar: it prints the render time,
  # which differs between the widths. Scenes whose threads fill an
  # irradiance cache in their own order also run on one thread, so both
  # widths must write the same picture to the last bit.
  one_thread_scenes=(scenes/cornell.zs)
  for scene in scenes/*.zs; do
    if [ ${#emu[@]} != 0 ] && [[ " ${native32_scenes[*]} " == *" $scene "* ]]; then
      echo "=== $scene: left to machines that run i386 programs natively"
      continue
    fi
    # A scene made to be included (part.zs) fails alone: the same way in both.
    for w in 32 64 64again; do
      rm -rf "$scratch/$w" && mkdir -p "$scratch/$w" && ln -s "$root/scenes" "$scratch/$w/scenes"
    done
    run=(-c "sett renderInfo, ''; include '$scene';")
    one_thread=0
    if [[ " ${one_thread_scenes[*]} " == *" $scene "* ]]; then
      run=(-c "threads 1; sett renderInfo, ''; include '$scene';")
      one_thread=1
    fi
    out32=$(cd "$scratch/32" && ${emu[@]+"${emu[@]}"} "$root/build32/bin/zorv3l_32" -l "$root/build32/bin/" --allow-read "$root/scenes" "${run[@]}" 2>&1 | timeless; echo "exit ${PIPESTATUS[0]}")
    out64=$(cd "$scratch/64" && "$root/$tree64/bin/zorv3l_64" -l "$root/$tree64/bin/" --allow-read "$root/scenes" "${run[@]}" 2>&1 | timeless; echo "exit ${PIPESTATUS[0]}")
    # A one-thread scene is compared without a second 64-bit run: a picture
    # that varied from run to run would not match the other width either.
    [ "$one_thread" = 1 ] || (cd "$scratch/64again" && "$root/$tree64/bin/zorv3l_64" -l "$root/$tree64/bin/" --allow-read "$root/scenes" "${run[@]}" >/dev/null 2>&1) || true
    out32=${out32//32bit LE/<width> LE}
    out64=${out64//64bit LE/<width> LE}
    if [ "$out32" != "$out64" ]; then
      echo "!!! $scene: zorv3l_32 and zorv3l_64 differ"
      diff <(echo "$out64") <(echo "$out32") || true
      failed=1
    fi
    for f in "$scratch/64"/*; do
      name=$(basename "$f")
      [ "$name" = scenes ] && continue
      # A picture the 64-bit launcher does not reproduce itself (threads
      # filling an irradiance cache in their own order) is not compared.
      [ "$one_thread" = 1 ] || cmp -s "$f" "$scratch/64again/$name" || { echo "--- $scene: $name varies from run to run; not compared"; continue; }
      compared=$((compared + 1))
      if ! cmp -s "$f" "$scratch/32/$name"; then
        # The i386 maths library computes through x87 instructions, which
        # the emulator approximates in the last bits: a file the emulated
        # launcher writes is compared on native machines only.
        if [ ${#emu[@]} != 0 ]; then
          echo "=== $scene: $name differs through the emulator (its x87 arithmetic); left to native machines"
          continue
        fi
        echo "!!! $scene: $name differs between zorv3l_32 and zorv3l_64"
        failed=1
      fi
    done
  done
  # The scenes run from a command line that includes them: a refusal to read
  # them would fail both widths alike and leave nothing to compare.
  if [ "$compared" = 0 ]; then
    echo "!!! no sample scene wrote a file to compare"
    failed=1
  fi
  # The 32-bit client library exports what the 64-bit one does (the Java
  # natives included: both carry them here).
  exports() { nm -D --defined-only "$1" | awk '{print $NF}' | sort; }
  if ! diff <(exports "$tree64/bin/zorv3c_64.so") <(exports build32/bin/zorv3c_32.so); then
    echo "!!! zorv3c_32.so and zorv3c_64.so export different names"
    failed=1
  fi
  echo "--- scenes through zorv3l_32 and the exports: $((SECONDS - checks_start)) s"
  stage "build32/ suite" suite32 || failed=1
  [ "$failed" = 0 ] || { echo "!!! 32-bit checks failed"; exit 1; }
fi
echo "check_builds: all checks passed"

#!/usr/bin/env bash
# Installs the Debian 12 packages zorv needs. Idempotent: when every package
# is already there it only checks and returns.
#
#   tools/deps.sh build   what building the launcher, the engine and its
#                         resources and rendering a scene need (./run.sh)
#   tools/deps.sh         everything: the above, and what every test, the
#                         system tests, the 32-bit tree and CI need
#                         (./test.sh, tools/tsan.sh, tools/systemtests.sh,
#                         tools/check_builds.sh)
#
# It waits up to 10 minutes for another package manager (unattended upgrades,
# a second apt-get) to let go of its lock instead of failing at once.
#
# The build set: the compiler, cmake, ninja and pkg-config; the codec
# libraries the image files are written and read with (zlib, libpng, libjpeg,
# giflib, libtiff, OpenEXR with Imath); the Xlib and XInput2 headers of the
# preview windows (the toolkit links them; a render without a display draws
# off-screen).
#
# The rest are what the tests, benchmarks and CI stages call. Packages go in with --no-install-recommends, so every program, coder and
# module a test calls is named here by the package that really holds it
# (tests/toolcheck.h maps each program to its package for the tests' own
# "missing package" failures):
#   imagemagick                  convert, identify, compare, import (screenshots), and the coders in
#                                libmagickcore-6.q16-6 (PNG, JPEG, TIFF, GIF,
#                                BMP, TGA, PCX, SGI, PSD, PICT, PNM, HDR)
#   libmagickcore-6.q16-6-extra  ImageMagick's EXR coder (only a Recommends
#                                of imagemagick)
#   netpbm                       pamtotga, tgatoppm, pamdepth, ppmtopict,
#                                ppmtoilbm, ilbmtoppm, pgmramp, pnmtopng, pnmtoplainpnm, ...
#   libtiff-tools                tiffinfo
#   openexr                      exrheader, exrmaketiled
#   libjpeg-turbo-progs          cjpeg, djpeg
#   giflib-tools                 giftext
#   libxml2-utils                xmllint
#   python3, python3-pyftpdlib   /usr/bin/python3 and the FTP server module
#   openjdk-17-jdk-headless      javac, jar, jni.h and the JVM of the Java binding's tests
#   tmux                         the terminal the console tests drive
#   assimp-testmodels            the OBJ, LWO and 3DS models the mesh and import tests read
#   assimp-utils                 assimp, whose face counts the import tests compare with
#   curl, iproute2               an active-mode FTP client and ss, against our servers
#   libx11-dev libxi-dev         Xlib and XInput2 of the preview windows
#   libxres-dev                  X-Resource, which the window tests count with
#   xvfb, xauth                  Xvfb for the window tests (xauth is only a
#                                Recommends of xvfb, and xvfb-run needs it)
#   xdotool                      synthesised keys, clicks and pointer motion
#   x11-utils                    xprop and xwininfo, to look at the test windows by hand
#   xfonts-base pcf2bdf          the 9x18 font and its converter, from which tools/mkfont.py
#                                remakes the toolkit's built-in font
#   povray                       the independent renderer scene tests compare with
#   ocl-icd-opencl-dev           the OpenCL ICD loader libOpenCL.so.1 (the engine loads it at run time)
#   pocl-opencl-icd              PoCL, a CPU OpenCL device for the OpenCL tests (libpocl2 brings clang and LLVM)
#   clinfo                       clinfo, against which the OpenCL listings are checked
#   qemu-user                    qemu-i386, which runs the 32-bit tree's programs where the
#                                kernel cannot (tools/check_builds.sh)
#   slurm-wlm munge              slurmctld, slurmd (Depends of slurm-wlm), sbatch, squeue, scontrol,
#                                scancel (slurm-client) and munged: the farm tests' cluster
#   blender                      headless Blender (blender -b) with Cycles built in, which loads the
#                                add-on of hosts/blender in the system tests and renders the
#                                reference pictures (it has no Recommends; Xvfb is not needed for -b)
#   python3-numpy                numpy for Blender's Python (Blender uses the system's Python 3.11
#                                and its dist-packages), which the add-on's reproduction scripts import
set -euo pipefail
mode=${1:-all}
case "$mode" in
  build|all) ;;
  *) echo "usage: tools/deps.sh [build|all]" >&2; exit 2 ;;
esac
build_packages=(
  build-essential cmake ninja-build pkg-config
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libgif-dev libtiff-dev
  libopenexr-dev libimath-dev
  libx11-dev libxi-dev
)
test_packages=(
  python3
  libgtest-dev libbenchmark-dev
  python3-pyftpdlib
  imagemagick libmagickcore-6.q16-6-extra netpbm libtiff-tools openexr libjpeg-turbo-progs giflib-tools
  libxml2-utils assimp-testmodels assimp-utils
  openjdk-17-jdk-headless
  tmux
  curl iproute2
  libxres-dev xvfb xauth xdotool x11-utils
  xfonts-base pcf2bdf
  povray
  ocl-icd-opencl-dev pocl-opencl-icd clinfo
  slurm-wlm munge
  blender python3-numpy
  # The 32-bit deliverables (build32/, cmake/i386.cmake): the compiler's
  # -m32 libraries, the codec and test libraries for i386 (no OpenEXR: a
  # 32-bit build answers EXR as not supported), and the i386 Java VM.
  g++-multilib
  zlib1g-dev:i386 libpng-dev:i386 libjpeg62-turbo-dev:i386 libgif-dev:i386 libtiff-dev:i386
  libgtest-dev:i386 libx11-dev:i386 libxi-dev:i386 libxres-dev:i386
  openjdk-17-jre-headless:i386
  qemu-user
)
packages=("${build_packages[@]}")
if [ "$mode" = all ]; then
  packages+=("${test_packages[@]}")
  # The i386 packages need the architecture enabled first.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    if [ "$(id -u)" != 0 ]; then
      echo "the i386 architecture is not enabled (run as root: dpkg --add-architecture i386)" >&2
      exit 1
    fi
    dpkg --add-architecture i386
  fi
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "missing packages (run as root to install): ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  lock=(-o DPkg::Lock::Timeout=600)
  echo "*** Installing ${#missing[@]} packages: ${missing[*]}"
  # apt-get update takes the package lists' lock, which the option above
  # does not wait for: try again while another process holds it.
  waited=0
  until err=$(apt-get "${lock[@]}" update -qq 2>&1 >/dev/null); do
    if ! grep -q 'Could not get lock' <<<"$err" || [ "$waited" -ge 600 ]; then
      echo "$err" >&2
      exit 1
    fi
    [ "$waited" -eq 0 ] && echo "*** Waiting for another package manager to finish"
    sleep 5
    waited=$((waited + 5))
  done
  apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

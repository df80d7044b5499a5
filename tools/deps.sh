#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need. Idempotent:
# when every package is already there it only checks and returns.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config python3
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libgif-dev libtiff-dev
  libopenexr-dev libimath-dev libgtest-dev libbenchmark-dev
  python3-pyftpdlib
  imagemagick netpbm libtiff-tools openexr libjpeg-turbo-progs giflib-tools
  libxml2-utils
  openjdk-17-jdk-headless
  # The 32-bit deliverables (build32/, cmake/i386.cmake): the compiler's
  # -m32 libraries, the codec and test libraries for i386 (no OpenEXR: a
  # 32-bit build answers EXR as not supported), and the i386 Java VM.
  g++-multilib
  zlib1g-dev:i386 libpng-dev:i386 libjpeg62-turbo-dev:i386 libgif-dev:i386 libtiff-dev:i386
  libgtest-dev:i386
  openjdk-17-jre-headless:i386
)
# The i386 packages need the architecture enabled first.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  if [ "$(id -u)" != 0 ]; then
    echo "the i386 architecture is not enabled (run as root: dpkg --add-architecture i386)" >&2
    exit 1
  fi
  dpkg --add-architecture i386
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
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

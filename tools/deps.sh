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
  curl iproute2
)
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

#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, and only those missing.
# Runs apt-get as root, or through sudo for anyone else.
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth fonts-liberation
    # The screenshot for the README: typed into under Xvfb, saved by ImageMagick.
    imagemagick xdotool
    # The Windows pieces: cross-built with MinGW-w64 (GoogleTest from the googletest sources) and
    # tested under Wine, which runs console programs without its recommended extras.
    g++-mingw-w64-x86-64-posix googletest wine wine64
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
# A fresh machine has stale package lists.
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

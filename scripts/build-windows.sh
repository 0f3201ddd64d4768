#!/usr/bin/env bash
# Cross-builds Quorvex for 64-bit Windows with MinGW-w64 into the directory given (default
# build-windows): quorvex.exe, quorvex-translate.exe and the test programs, linked statically
# against Qt for Windows, which scripts/build-qt-windows.sh builds once per machine, and the
# per-user installer quorvex-<version>-win64-setup.exe with its winget manifests (manifests/). With
# --zip it also packs quorvex-<version>-win64.zip for Windows users into that directory.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
zip=no
if [ "${1:-}" = --zip ]; then
    zip=yes
    shift
fi
build=${1:-$root/build-windows}

qt=$("$root/scripts/build-qt-windows.sh")
echo "build-windows: building Quorvex for Windows in $build" >&2
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$qt" \
    -DCMAKE_BUILD_TYPE=Release \
    -DQUORVEX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ "$zip" = yes ]; then
    (cd "$build" && cpack -G ZIP >/dev/null)
    ls "$build"/quorvex-*-win64.zip "$build"/quorvex-*-win64-setup.exe "$build"/manifests/*/*/*/*/*.yaml
fi

#!/usr/bin/env bash
# Cross-builds the Windows pieces with MinGW-w64 into the directory given (default build/win32)
# and runs the Windows suite under Wine, in a throwaway prefix made for this run and removed
# after it. Quiet when everything passes; on a failure it shows the build log or the test output
# and exits nonzero.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:-$root/build/win32}" && cd "${1:-$root/build/win32}" && pwd)
started=$SECONDS

# Shows the output of the step that failed (in the log file given) and stops.
fail() {
    echo "wine-tests: $1; its output:" >&2
    cat "$2" >&2
    exit 1
}

{
    cmake -S "$root" -B "$build" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release \
        -DQUORVEX_WITH_QT=OFF \
        -DQUORVEX_BUILD_BENCHMARKS=OFF
    cmake --build "$build" -j 2
} >"$build/build.log" 2>&1 || fail "the cross build failed" "$build/build.log"
built=$SECONDS

export WINEPREFIX
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/quorvex-wine.XXXXXX")
remove_prefix() {
    # The prefix's wineserver outlives the programs; it goes first, so nothing writes into the
    # prefix while it is removed.
    timeout 30 wineserver -k >/dev/null 2>&1 || true
    timeout 30 wineserver -w >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
}
trap remove_prefix EXIT

# No debug channels, and no offer to install Mono or Gecko, which a console suite never needs.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The suite rewrites the System Information registry keys; this prefix is thrown away.
export QUORVEX_THROWAWAY_REGISTRY=1
# A program named without a folder is looked for in the current directory; the fresh prefix
# holds none.
cd "$WINEPREFIX"

log=$build/wine.log
timeout 180 wineboot --init >"$log" 2>&1 || fail "making the Wine prefix failed" "$log"
prepared=$SECONDS
timeout 300 wine "$build/tests/win32/quorvex_win32_tests.exe" --gtest_brief=1 >"$log" 2>&1 \
    || fail "the Windows suite failed under Wine" "$log"

echo "wine-tests: $(grep -o '[0-9]* tests\? from [0-9]* test suites\? ran' "$log" | head -1)," \
    "all passed (build $((built - started)) s, prefix $((prepared - built)) s," \
    "suite $((SECONDS - prepared)) s)"

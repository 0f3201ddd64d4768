#!/usr/bin/env bash
# Builds Quorvex for Windows (scripts/build-windows.sh) and runs its tests under Wine, as
# `ctest` in the build directory given (default build-windows) with any further arguments
# passed on (such as -L unit). The run gets a Wine prefix of its own, made for it and removed
# after it, since the Windows suite rewrites registry keys; and a virtual display with a window
# manager, on which the window tests and the program run on Windows' own platform plugin.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-windows}
shift || true
"$root/scripts/build-windows.sh" "$build"

session=$(mktemp -d "${TMPDIR:-/tmp}/quorvex-wine.XXXXXX")
export WINEPREFIX=$session/prefix
pids=()
end_session() {
    # The prefix's wineserver outlives the programs; it goes first, so nothing writes into the
    # prefix while it is removed.
    timeout 30 wineserver -k >/dev/null 2>&1 || true
    timeout 30 wineserver -w >/dev/null 2>&1 || true
    [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
    rm -rf "$session"
}
trap end_session EXIT

# Xvfb picks a free display number and writes it to the descriptor given.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$session/display" 2>"$session/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$session/display" ] && break
    sleep 0.1
done
[ -s "$session/display" ] || { cat "$session/xvfb.log" >&2; echo "windows-tests: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$session/display")
openbox >"$session/openbox.log" 2>&1 &
pids+=($!)

# No debug channels, and no offer to install Mono or Gecko, which Quorvex never needs.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The Windows suite rewrites the System Information registry keys; this prefix is thrown away.
export QUORVEX_THROWAWAY_REGISTRY=1
started=$SECONDS
timeout 300 wineboot --init >"$session/wineboot.log" 2>&1 \
    || { cat "$session/wineboot.log" >&2; echo "windows-tests: making the Wine prefix failed" >&2; exit 1; }
echo "windows-tests: Wine prefix ready in $((SECONDS - started)) s" >&2
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"

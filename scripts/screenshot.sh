#!/usr/bin/env bash
# Builds the program, starts it on a virtual X display, types into both input boxes and saves a
# picture of the main window (docs/main-window.png by default) for the README.
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/main-window.png}

if [ -z "${QUORVEX_SCREENSHOT_DISPLAY:-}" ]; then
    make build
    exec xvfb-run --auto-servernum --server-args="-screen 0 800x700x24 -dpi 96" \
        env QUORVEX_SCREENSHOT_DISPLAY=1 "$0" "$output"
fi

# From here on we run inside the virtual display.
build/src/quorvex &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT

window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Quorvex$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "screenshot: the main window did not appear" >&2; exit 1; }

# No window manager runs here, so give the window the keyboard focus directly.
xdotool windowfocus --sync "$window"
xdotool type --delay 20 'Hello world, this is Quorvex!'
xdotool key Tab Tab Tab
xdotool type --delay 20 '|-|@(|<3|?  @|_|>|-|@|337'
sleep 0.5
import -window "$window" "$output"
echo "screenshot: wrote $output"

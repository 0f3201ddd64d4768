#!/usr/bin/env bash
# Quorvex natively on Wayland (QT_QPA_PLATFORM=wayland), under a headless sway: `hello` typed
# into the upper input with wtype comes back through the clipboard (wl-paste) as its translation,
# and sway sees the window as the desktop file names it (title and app_id), as a native Wayland
# window, at a size it cannot change. sway refuses to run as root: as root, the compositor and
# every client run as the user nobody.
#     wayland.sh QUORVEX DESKTOP_FILE
set -euo pipefail

program=$1
desktop_file=$2
expected='|-|3|_|_()'
app_id=$(basename "$desktop_file" .desktop)
title=$(sed -n 's/^Name=//p' "$desktop_file" | head -n 1)

source "$(dirname "$0")/session.sh"

# A folder the user can reach, whatever the folders above the build allow: the program is copied
# there.
chmod 755 "$work"
runtime=$work/runtime
mkdir -m 700 "$runtime"
cp "$program" "$work/quorvex"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$runtime"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
printf 'xwayland disable\n' > "$work/sway.conf"
# Only what the session needs; LSAN_OPTIONS and the like of a sanitizer build pass through.
session=(env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime")
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [ -n "${!name:-}" ] && session+=("$name=${!name}")
done
run() { "${as_user[@]}" "${session[@]}" "$@"; }

# Started as commands, not through run: the process id of a function in the background would be
# that of a subshell, and ending it would leave the compositor and the program running.
"${as_user[@]}" "${session[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway --config "$work/sway.conf" > "$work/sway.log" 2>&1 &
pids+=($!)
# sway names its socket after itself; it listens on the display only once it is ready.
wait_until compgen -G "$runtime/sway-ipc.*.sock" || { cat "$work/sway.log"; fail "sway did not start"; }
ipc=$(compgen -G "$runtime/sway-ipc.*.sock" | head -n 1)
wait_until run swaymsg -s "$ipc" -t get_version || { cat "$work/sway.log"; fail "sway did not answer"; }
# Every client from here on connects to the display sway made.
session+=(WAYLAND_DISPLAY="$(basename "$(compgen -G "$runtime/wayland-*" | grep -v '\.lock$' | head -n 1)")")

"${as_user[@]}" "${session[@]}" QT_QPA_PLATFORM=wayland "$work/quorvex" > "$work/quorvex.log" 2>&1 &
pids+=($!)

# The program's window as sway sees it: shell, app_id, title, floating, width x height.
window() {
    run swaymsg -s "$ipc" -r -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") is not None:
        g = node["geometry"]
        print(node.get("shell"), node["app_id"], node["type"], "%dx%d" % (g["width"], g["height"]),
              node["name"], sep="\t")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
has_window() { [ -n "$(window)" ]; }
wait_until has_window || { cat "$work/quorvex.log"; fail "no window appeared"; }
IFS=$'\t' read -r shell id kind size name < <(window)
[ "$shell" = xdg_shell ] || fail "not a native Wayland window: $shell"
[ "$id" = "$app_id" ] || fail "app_id '$id', the desktop file is $app_id.desktop"
[ "$name" = "$title" ] || fail "title '$name', the desktop file's Name is '$title'"
# sway floats a window whose smallest and largest sizes are the same: one of fixed size.
[ "$kind" = floating_con ] || fail "the window can be resized (sway tiles it)"
run swaymsg -s "$ipc" "[app_id=\"$app_id\"] resize set 900 px 900 px" > /dev/null

# A new virtual keyboard's first key arrives before the program has its keymap, and is lost:
# each wtype starts with a Shift alone.
run wtype -k Shift_L hello
# To the result box, select its whole text with the keyboard, copy.
run wtype -k Shift_L -k Tab -M ctrl -k Home -M shift -k End -m shift -k c -m ctrl
copied() { [ "$(run wl-paste --no-newline 2>/dev/null)" = "$expected" ]; }
wait_until copied || fail "the clipboard holds '$(run wl-paste --no-newline 2>&1)', not '$expected'"

# By now the program has answered the resize, which it had before the keys.
IFS=$'\t' read -r _ _ _ after _ < <(window)
[ "$after" = "$size" ] || fail "the window was resized from $size to $after"
echo "PASS: '$expected' through the clipboard; $app_id, '$title', fixed at $size"

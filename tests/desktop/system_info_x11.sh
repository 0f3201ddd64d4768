#!/usr/bin/env bash
# "System Info..." on a real X server (run under xvfb-run) with a window manager (Openbox), pressed
# as a user presses it: with Debian's hardinfo installed its window appears, started apart from
# Quorvex, which keeps no child behind; with no tool among the desktop entries the message box
# appears instead.
#     system_info_x11.sh QUORVEX
set -euo pipefail

program=$1
entry=/usr/share/applications/hardinfo.desktop
[ -f "$entry" ] || { echo "FAIL: $entry is missing: install hardinfo (scripts/install-deps.sh)"; exit 1; }

source "$(dirname "$0")/session.sh"

# The first shown window that meets every condition of the search, if any. (A search that meets
# a window being destroyed fails: it is asked again.)
find_window() {
    local found
    found=$(xdotool search --all --onlyvisible "$@" 2>/dev/null) || return 1
    echo "${found%%$'\n'*}"
}
wait_for_window() { wait_until find_window "$@" && find_window "$@"; }

# Gives a window the focus through the window manager, as a click would.
activate() {
    wait_until timeout 5 xdotool windowactivate --sync "$1" || fail "window $1 could not be activated"
}

# A window shown while Openbox is still starting may never be mapped: Openbox says when it is ready.
openbox --startup "touch $work/openbox-ready" > "$work/openbox.log" 2>&1 &
pids+=($!)
wait_until test -e "$work/openbox-ready" || fail "Openbox did not start: $(cat "$work/openbox.log")"

# Starts Quorvex with the data folders given, opens the About window and presses System Info.
# Sets quorvex to its process id.
press_system_info() {
    mkdir -p "$work/home"
    env -u XDG_CURRENT_DESKTOP HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
        XDG_DATA_DIRS="$1" QT_QPA_PLATFORM=xcb "$program" &
    quorvex=$!
    pids+=("$quorvex")
    local main about
    main=$(wait_for_window --pid "$quorvex" --name '^Quorvex$') || fail "no main window"
    activate "$main"
    xdotool key ctrl+d
    about=$(wait_for_window --pid "$quorvex" --name '^About Quorvex$') || fail "no About window"
    activate "$about"
    xdotool key alt+s
}

# Every child of a process that is still there, zombies included.
children_of() { ps --ppid "$1" -o pid=,stat=,comm= || true; }

# 1. hardinfo, found through its desktop entry.
press_system_info /usr/share
tool=$(wait_for_window --class '^hardinfo$') || fail "hardinfo's window did not appear"
tool_pid=$(xdotool getwindowpid "$tool")
pids+=("$tool_pid")
[ "$(ps -o comm= -p "$tool_pid")" = hardinfo ] || fail "the window is not hardinfo's"
parent=$(ps -o ppid= -p "$tool_pid" | tr -d ' ')
[ "$parent" != "$quorvex" ] || fail "hardinfo runs as Quorvex's child"
[ -z "$(children_of "$quorvex")" ] || fail "Quorvex keeps children: $(children_of "$quorvex")"
echo "hardinfo's window $tool appeared (process $tool_pid, parent $parent)"
kill "$tool_pid" "$quorvex"

# 2. No tool: the message box, a second window named Quorvex, and nothing started.
mkdir -p "$work/empty"
press_system_info "$work/empty"
two_named_quorvex() {
    [ "$(xdotool search --all --onlyvisible --pid "$quorvex" --name '^Quorvex$' | wc -l)" -eq 2 ]
}
wait_until two_named_quorvex || fail "no message box"
[ -z "$(children_of "$quorvex")" ] || fail "Quorvex started something: $(children_of "$quorvex")"
echo "without a tool the message box appeared"
echo "PASS"

#!/usr/bin/env bash
# Uses quorvex.exe under Wine as a person would: keys typed with xdotool into the windows that a
# window manager shows, results read back through the clipboard, windows checked through the
# properties Wine gives them, and a screenshot of each window.
#
#     use_quorvex.sh QUORVEX_EXE START_MARKER_EXE SCREENSHOT_DIR
#
# Runs on the display and in the Wine prefix of its environment (DISPLAY, WINEPREFIX), with a
# window manager on that display; scripts/windows-tests.sh provides them. It rewrites the
# System Information registry keys of that prefix.
set -euo pipefail

program=$1
marker_program=$2
shots=$3
mkdir -p "$shots"

source "$(dirname "$0")/desktop.sh"

# The registry through Wine's own reg tool.
path_key='HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO'
folder_key='HKLM\SOFTWARE\Microsoft\Shared Tools Location'
remove_keys() {
    wine reg delete "$path_key" /f >/dev/null 2>&1 || true
    wine reg delete "$folder_key" /f >/dev/null 2>&1 || true
}

# The window's _NET_WM_STATE and the functions of its Motif hints, as the window manager reads
# them. Wine sets the functions from the window's styles: 8 minimize, 16 maximize, 2 resize.
net_state() { xprop -id "$1" _NET_WM_STATE; }
motif_functions() {
    xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= *[0-9a-fx]*, *\([0-9a-fx]*\),.*/\1/p'
}
has_function() { [ $(($(motif_functions "$1") & $2)) -ne 0 ]; }

shot() {
    import -frame -window "$1" "$shots/$2.png"
}

remove_keys
# Started from a folder of its own, as from the unpacked zip: it needs no DLL beside it.
mkdir -p "$WINEPREFIX/drive_c/Quorvex"
cp "$program" "$WINEPREFIX/drive_c/Quorvex/quorvex.exe"
wine 'C:\Quorvex\quorvex.exe' &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

main=$(window_named Quorvex)
activate "$main"
pass "the main window opened"

# Normal to hacker-style: the focus starts in the top box. The result box is the next in the Tab
# order; select all of it with the keyboard and copy.
type_text "hello world"
expect_equal "typed into Normal Text, the result" \
    "$(copied_after Tab ctrl+Home ctrl+shift+End ctrl+c)" '|-|3|_|_()  \/\/()|?|_|)'

# Hacker-style to normal. The Tab order runs through the four boxes as the pairs show their
# results, then the Clear buttons: the second pair's result box, then its input box.
keys Tab Tab
type_text '|-|3|_|_()  \/\/()|?|_|)'
expect_equal "typed into Hacker-Style Text, the result" \
    "$(copied_after shift+Tab ctrl+Home ctrl+shift+End ctrl+c)" 'hello world'
shot "$main" main-window

# Capital letters must come out as well: Wine once drew no capital I in the program's font.
keys shift+Tab shift+Tab ctrl+End
type_text " Is It"
expect_equal "capitals typed into Normal Text, the result" \
    "$(copied_after Tab ctrl+Home ctrl+shift+End ctrl+c)" \
    '|-|3|_|_()  \/\/()|?|_|)  1$  17'

# The main window: a fixed frame without minimize and maximize boxes, on the taskbar.
! has_function "$main" 8 && ! has_function "$main" 16 && ! has_function "$main" 2 \
    || fail "the main window can be minimized, maximized or resized: functions $(motif_functions "$main")"
pass "the main window has neither minimize nor maximize box and a fixed size"
net_state "$main" | grep -q SKIP_TASKBAR && fail "the main window is off the taskbar"
pass "the main window is on the taskbar"

# Ctrl+A from inside a text box opens the alphabet.
keys ctrl+a
alphabet=$(window_named "Hacker Alphabet")
has_function "$alphabet" 8 && has_function "$alphabet" 16 \
    || fail "the alphabet window lacks a minimize or maximize box: functions $(motif_functions "$alphabet")"
pass "the Hacker Alphabet window opened, with minimize and maximize boxes"
net_state "$alphabet" | grep -q SKIP_TASKBAR && fail "the alphabet window is off the taskbar"
pass "the Hacker Alphabet window is on the taskbar"
shot "$alphabet" alphabet-window
activate "$alphabet"
keys Escape
window_gone "Hacker Alphabet"
pass "Esc closed the Hacker Alphabet window"

# Ctrl+D from inside a text box opens the About window.
activate "$main"
keys ctrl+d
about=$(window_named "About Quorvex")
pass "the About window opened"
net_state "$about" | grep -q _NET_WM_STATE_SKIP_TASKBAR \
    || fail "the About window is on the taskbar: $(net_state "$about")"
pass "the About window is off the taskbar"
! has_function "$about" 8 && ! has_function "$about" 16 && ! has_function "$about" 2 \
    || fail "the About window is not a fixed dialog: functions $(motif_functions "$about")"
xprop -id "$about" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$main")" \
    && fail "the About window is owned by the main window"
pass "the About window has a fixed dialog frame and no owner among the program's windows"
shot "$about" about-window

# System Info with the tool's full path in the registry, at a path with spaces: it starts, and
# the About window stays.
folder="$WINEPREFIX/drive_c/Program Files/Quorvex Test"
mkdir -p "$folder"
cp "$marker_program" "$folder/System Info Tool.exe"
rm -f "$folder/System Info Tool.exe.ran"
wine reg add "$path_key" /v PATH /t REG_SZ /d 'C:\Program Files\Quorvex Test\System Info Tool.exe' /f >/dev/null
activate "$about"
keys alt+s
for _ in $(seq 50); do
    [ -f "$folder/System Info Tool.exe.ran" ] && break
    sleep 0.2
done
[ -f "$folder/System Info Tool.exe.ran" ] || fail "System Info did not start the program named in the registry"
grep -q 'command "C:\\Program Files\\Quorvex Test\\System Info Tool.exe"' \
    "$folder/System Info Tool.exe.ran" || fail "started otherwise: $(cat "$folder/System Info Tool.exe.ran")"
pass "System Info started the program that PATH names, at its path with spaces"
xdotool search --onlyvisible --name '^About Quorvex$' >/dev/null || fail "the About window closed"
pass "the About window stayed open"

# Without either registry value: the message, in a box of its own.
remove_keys
activate "$about"
keys alt+s
sleep 1
message_text=$(copied_after ctrl+c)
printf '%s\n' "$message_text" | grep -qx "System Information Is Unavailable At This Time" \
    || fail "no unavailable message; the clipboard holds [$message_text]"
pass "System Info without the registry values: \"System Information Is Unavailable At This Time\""
box=$(xdotool getactivewindow)
shot "$box" system-info-message
keys Return
xdotool search --onlyvisible --name '^About Quorvex$' >/dev/null || fail "the About window closed"
pass "the message closed with Enter and the About window stayed open"
activate "$about"
keys Return
window_gone "About Quorvex"
pass "Enter closed the About window"

# Ctrl+X, then Yes: the program ends.
exit_through_question "$main" "$pid"
pass "Ctrl+X and Yes ended the program"
trap - EXIT
echo "$checks passed, 0 failed"

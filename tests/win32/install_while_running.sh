#!/usr/bin/env bash
# Upgrades and uninstalls Quorvex under Wine while it runs, silently (/S, as winget does) and in
# the setup and uninstall windows, driven with xdotool as a person would. Quorvex running from
# the install folder is asked to close, as its close box does, and the setup or uninstall goes
# on once it has; what does not close (a program that hangs, the command-line filter) stops it
# with a non-zero exit status and every file and the uninstall entry as they were. Never success
# with old files left, never the entry gone with files left, no copy of the uninstaller left in
# the temporary folder. Saves screenshots of the messages.
#
#     install_while_running.sh SETUP_EXE QUORVEX_EXE DIALOG_TEXT_EXE SCREENSHOT_DIR
#
# QUORVEX_EXE is the program the setup carries, to tell a replaced file from an old one. Runs on
# the display and in the Wine prefix of its environment (DISPLAY, WINEPREFIX), with a window
# manager on that display; scripts/windows-tests.sh provides them.
set -euo pipefail

installer=$1
built_program=$2
dialog_text=$3
shots=$4
mkdir -p "$shots"
source "$(dirname "$0")/desktop.sh"

folder=$(unix_path "$install_dir")
temp_folder=$(unix_path "$(windows_folder TEMP)")
# NSIS ends a wizard's title with a space; its message boxes have the title without it.
setup_title='Quorvex [0-9.]* Setup ?'
uninstall_title='Quorvex [0-9.]* Uninstall ?'

# What the message boxes and wizard pages on the screen say (dialog_text.exe).
dialogs() { wine "$dialog_text" 2>/dev/null | tr -d '\r'; }
# Waits until a dialog on the screen says the text given.
wait_for_dialog() {
    for _ in $(seq 150); do
        dialogs | grep -qF -- "$1" && return 0
        sleep 0.2
    done
    fail "no dialog says [$1]; on the screen:
$(dialogs)"
}
# The newest window with the title given: a message box opens over its wizard, which has the same
# title.
activate_newest() {
    local window
    window=$(window_named "$1")
    window=$(xdotool search --onlyvisible --name "^$1\$" | sort -n | tail -n 1)
    activate "$window"
}
activate_named() {
    local window
    window=$(window_named "$1")
    activate "$window"
}
shot() { import -window root "$shots/$1.png"; }

# Each installed file with its size and time, to tell a file replaced from one left as it was.
installed_files() { (cd "$folder" && stat -c '%n %s %Y' -- * | sort); }
# Makes the installed files look old, so that a file the setup writes shows.
age_installed_files() { touch -d '2001-01-01 00:00' "$folder"/*; }
expect_all_replaced() {
    local old
    old=$(cd "$folder" && find . -type f ! -newermt '2002-01-01' | sort)
    [ -z "$old" ] || fail "$1: old files left: $old"
    cmp -s "$built_program" "$folder/quorvex.exe" || fail "$1: quorvex.exe is not the new one"
    pass "$1: every file replaced"
}
expect_unchanged() {
    [ "$(installed_files)" = "$2" ] || fail "$1: the installed files changed:
$(diff <(echo "$2") <(installed_files) || true)"
    [ "$(entry DisplayName)" = Quorvex ] || fail "$1: the uninstall entry is gone"
    pass "$1: every file and the uninstall entry as they were"
}
expect_removed() {
    for _ in $(seq 150); do
        [ -e "$folder" ] || break
        sleep 0.2
    done
    [ -e "$folder" ] && fail "$1: the program folder is still there: $(ls "$folder")"
    [ -e "$(unix_path "$shortcut")" ] && fail "$1: the Start menu shortcut is still there"
    wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "$1: the uninstall entry is still there"
    local copies
    # NSIS's uninstaller, started without _?=, runs a copy of itself from ~nsu*.tmp there.
    copies=$(find "$temp_folder" -iname '~nsu*' 2>/dev/null || true)
    [ -z "$copies" ] || fail "$1: left in the temporary folder: $copies"
    pass "$1: folder, shortcut and entry removed, no copy of the uninstaller left"
}

# Quorvex started from the install folder, with its About window open beside the main window.
start_quorvex() {
    wine "$install_dir\\quorvex.exe" &
    quorvex=$!
    main=$(window_named Quorvex)
    activate "$main"
    keys ctrl+d
    window_named "About Quorvex" >/dev/null
}
expect_ended() {
    for _ in $(seq 100); do
        kill -0 "$quorvex" 2>/dev/null || return 0
        sleep 0.2
    done
    fail "$1: Quorvex still runs"
}
expect_running() {
    kill -0 "$quorvex" 2>/dev/null || fail "$1: Quorvex no longer runs"
    pass "$1: Quorvex still runs"
}
# The command-line filter from the install folder, waiting for input that does not come.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvex-running.XXXXXX")
start_filter() {
    mkfifo "$scratch/input"
    sleep 600 >"$scratch/input" &
    writer=$!
    wine "$install_dir\\quorvex-translate.exe" -e <"$scratch/input" >/dev/null &
    filter=$!
    # Running once Wine has mapped its program file.
    for _ in $(seq 150); do
        grep -q 'quorvex-translate\.exe' "/proc/$filter/maps" 2>/dev/null && return 0
        sleep 0.2
    done
    fail "the filter did not start"
}
end_filter() {
    kill "$writer"
    wait "$filter" || true
}
cleanup() {
    kill "${quorvex:-}" "${writer:-}" "${setup:-}" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

wine "$installer" /S || fail "the first install failed: exit status $?"

# Silent upgrade: Quorvex closes when asked, and every file is replaced.
start_quorvex
age_installed_files
wine "$installer" /S || fail "the silent upgrade with Quorvex running failed: exit status $?"
expect_ended "the silent upgrade"
pass "the silent upgrade closed Quorvex and its About window"
expect_all_replaced "the silent upgrade with Quorvex running"

# Silent upgrade: a Quorvex that hangs cannot close; nothing is touched. Woken, it closes as it
# was asked.
start_quorvex
age_installed_files
before=$(installed_files)
kill -STOP "$quorvex"
status=0
wine "$installer" /S || status=$?
kill -CONT "$quorvex"
[ "$status" -ne 0 ] || fail "the silent upgrade reported success while Quorvex hung"
pass "the silent upgrade with Quorvex hanging failed: exit status $status"
expect_unchanged "the silent upgrade with Quorvex hanging" "$before"
expect_ended "Quorvex woken"

# The command-line filter cannot be asked to close: the silent upgrade and the quiet uninstall
# fail and change nothing.
start_filter
status=0
wine "$installer" /S || status=$?
[ "$status" -ne 0 ] || fail "the silent upgrade reported success while the filter ran"
pass "the silent upgrade with the filter running failed: exit status $status"
expect_unchanged "the silent upgrade with the filter running" "$before"
status=0
run_entry QuietUninstallString || status=$?
[ "$status" -ne 0 ] || fail "the quiet uninstall reported success while the filter ran"
pass "the quiet uninstall with the filter running failed: exit status $status"
expect_unchanged "the quiet uninstall with the filter running" "$before"
end_filter

# Quiet uninstall: Quorvex closes when asked, and everything goes.
start_quorvex
run_entry QuietUninstallString || fail "the quiet uninstall with Quorvex running failed: exit status $?"
expect_ended "the quiet uninstall"
expect_removed "the quiet uninstall with Quorvex running"

# The setup window: it says that Quorvex runs and offers to close it. No stops the setup.
wine "$installer" /S || fail "the install failed: exit status $?"
start_quorvex
age_installed_files
before=$(installed_files)
wine "$installer" &
setup=$!
activate_named "$setup_title"
keys Return # Agree to the terms
keys Return # Install into the folder shown
wait_for_dialog "Quorvex is running. Close it to go on with the setup?"
dialogs | grep -qx "&Yes" && dialogs | grep -qx "&No" || fail "the message offers no Yes and No: $(dialogs)"
pass "the setup window says: Quorvex is running. Close it to go on with the setup? (Yes, No)"
shot setup-quorvex-running
activate_newest "$setup_title"
keys n
wait_for_dialog "Quorvex is running. Nothing was changed."
shot setup-stopped
activate_named "$setup_title"
keys Return # Cancel, the one button left
status=0
wait "$setup" || status=$?
[ "$status" -ne 0 ] || fail "the setup stopped with No reported success"
pass "the setup stopped with No: exit status $status"
expect_unchanged "the setup stopped with No" "$before"
expect_running "the setup stopped with No"

# Yes closes Quorvex, and the setup goes on; Finish starts the new Quorvex.
wine "$installer" &
setup=$!
activate_named "$setup_title"
keys Return
keys Return
wait_for_dialog "Quorvex is running. Close it to go on with the setup?"
activate_newest "$setup_title"
keys y
expect_ended "Yes in the setup window"
wait_for_dialog "Completing Quorvex"
expect_all_replaced "the setup window after Yes"
activate_named "$setup_title"
keys Return # Finish, starting Quorvex
wait "$setup" || fail "the setup failed: exit status $?"
setup=
main=$(window_named Quorvex)
# Started by the setup: its process is known by its window.
quorvex=$(xdotool getwindowpid "$main")
exit_through_question "$main" "$quorvex"

# The uninstall window: the same question; Yes closes Quorvex and removes everything.
start_quorvex
run_entry UninstallString &
setup=$!
activate_named "$uninstall_title"
keys Return # Uninstall
wait_for_dialog "Quorvex is running. Close it to go on with the uninstall?"
pass "the uninstall window says: Quorvex is running. Close it to go on with the uninstall?"
shot uninstall-quorvex-running
activate_newest "$uninstall_title"
keys y
expect_ended "Yes in the uninstall window"
wait_for_dialog "Uninstallation Complete"
activate_named "$uninstall_title"
keys Return # Close
wait "$setup" || fail "the uninstall failed: exit status $?"
setup=
expect_removed "the uninstall window with Quorvex running"
echo "$checks passed, 0 failed"

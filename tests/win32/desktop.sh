# Sourced by the scripts that use Quorvex's programs under Wine as a person would: checks that
# count or fail, windows found by their titles, keys typed with xdotool, what the program copied,
# read back through the clipboard, and where the installer puts Quorvex. Needs DISPLAY,
# WINEPREFIX and a window manager.

checks=0
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
pass() {
    checks=$((checks + 1))
    echo "ok: $*"
}

# The one top-level X window whose title matches the regular expression given whole; waits for
# it to appear.
window_named() {
    local id
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.2
    done
    fail "no window \"$1\" appeared"
}

# Waits until no visible window has the title given.
window_gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    fail "the window \"$1\" did not close"
}

activate() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"
    sleep 0.3
}

# Keys to the active window, one chord or text at a time, with time for Wine to deliver them.
keys() {
    xdotool key --delay 60 "$@"
    sleep 0.4
}
type_text() {
    xdotool type --delay 40 -- "$1"
    sleep 0.5
}

# What the clipboard holds after the keys given (Ctrl+C in the program); empty it first so that
# a stale text cannot pass.
copied_after() {
    # xclip stays behind to serve the text; it must not hold this function's output open.
    printf 'nothing copied' | xclip -selection clipboard -in >/dev/null 2>&1
    sleep 0.3
    keys "$@"
    for _ in $(seq 20); do
        local text
        text=$(xclip -selection clipboard -out 2>/dev/null || true)
        [ "$text" != "nothing copied" ] && printf '%s' "$text" && return 0
        sleep 0.2
    done
    printf 'nothing copied'
}

expect_equal() {
    [ "$2" = "$3" ] || fail "$1: expected [$3], got [$2]"
    pass "$1: [$2]"
}

# Ends the program whose process is given as a person would, Ctrl+X in the main window given and
# Yes to the exit question, and fails unless it has ended within ten seconds.
exit_through_question() {
    local main=$1 pid=$2
    activate "$main"
    keys ctrl+x
    activate "$(window_named "Exit\\?")"
    keys alt+y
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.2
    done
    fail "the program still runs after Ctrl+X and Yes"
}

# Windows' names of the user's folders, and where they are in the prefix.
windows_folder() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null; }

# Where the installer puts Quorvex, its Start menu shortcut and its entry under Settings > Apps.
install_dir="$(windows_folder LOCALAPPDATA)\\Programs\\Quorvex"
shortcut="$(windows_folder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Quorvex.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvex'

# One value of the uninstall entry, as reg shows it: its data only.
entry() {
    wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' \
        | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

# Runs a command line of the uninstall entry (UninstallString, QuietUninstallString) as Windows
# does: the program in quotes, then its arguments.
run_entry() {
    local command program
    command=$(entry "$1")
    program=${command#\"}
    program=${program%%\"*}
    # shellcheck disable=SC2086 # the arguments are words without spaces
    wine "$program" ${command#\"$program\"}
}

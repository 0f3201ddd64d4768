#!/usr/bin/env bash
# Uses quorvex-translate.exe at a console as a person at a terminal would: tmux gives Wine a
# terminal, on which Wine gives the filter a console, and the screen is read back with
# capture-pane. Text in any script must show as itself whatever the console's code page, and
# text typed at the console must be translated as typed.
#
#     use_console.sh QUORVEX_TRANSLATE_EXE CONSOLE_TYPIST_EXE
#
# Runs in the Wine prefix of its environment (WINEPREFIX).
set -euo pipefail

filter=$1
typist=$2
source "$(dirname "$0")/desktop.sh"

# Wine reads and writes the terminal in the locale's character set.
export LC_ALL=C.UTF-8
session=$(mktemp -d "${TMPDIR:-/tmp}/quorvex-console.XXXXXX")
# Each run has a tmux server of its own, so that one ending cannot meet the next starting.
runs=0
terminal() { tmux -u -S "$session/tmux-$runs" "$@"; }
trap 'terminal kill-server >/dev/null 2>&1 || true; rm -rf "$session"' EXIT
cp "$filter" "$session/quorvex-translate.exe"
cd "$session"

# Runs the command in a terminal of its own, 120 x 30, whose screen stays after it: a blank line
# and "exit status N" follow what it showed.
run_in_terminal() {
    terminal kill-server >/dev/null 2>&1 || true
    runs=$((runs + 1))
    {
        printf '%q ' "$@"
        printf '\nstatus=$?\necho\necho "exit status $status"\nexec sleep 600\n'
    } >command.sh
    terminal new-session -d -x 120 -y 30 "bash command.sh"
}
# Waits until Wine's console has taken over the terminal (raw mode): keys typed from then on go
# to the console, not to the terminal's own line editing.
wait_for_console() {
    local tty
    tty=$(terminal display-message -p -t 0 '#{pane_tty}')
    for _ in $(seq 300); do
        stty -F "$tty" -a 2>/dev/null | grep -q -- '-icanon' && return 0
        sleep 0.2
    done
    fail "Wine's console did not take over the terminal"
}
screen() { terminal capture-pane -p -t 0 | sed 's/ *$//'; }
# Waits until the screen shows the line given, whole (spaces at its end aside).
wait_for_line() {
    for _ in $(seq 300); do
        screen | grep -qxF -- "$1" && return 0
        sleep 0.2
    done
    fail "$2: no line [$1] on the screen:
$(screen)"
}

# Output: a file in three scripts, and a message naming a file in another.
printf 'caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac' >words.txt
run_in_terminal wine quorvex-translate.exe -e words.txt
wait_for_line "exit status 0" "the filter translating words.txt"
wait_for_line '(@|# é    日  本' "the filter's output at the console"
pass "the console shows the translation of café 日本 as [(@|# é    日  本 ]"
run_in_terminal wine quorvex-translate.exe -e 'ñandú.txt'
wait_for_line "exit status 1" "the filter given a missing file"
screen | grep -q '^quorvex-translate: ñandú\.txt: ' \
    || fail "the message does not name ñandú.txt: $(screen)"
pass "the console shows the message naming ñandú.txt"

# Input typed at the terminal, line by line; each line is translated once it is entered.
run_in_terminal wine quorvex-translate.exe -e
wait_for_console
terminal send-keys -t 0 -l 'café'
terminal send-keys -t 0 Enter
wait_for_line '(@|# é' "café typed at the console"
pass "café typed at the console is translated as [(@|# é ]"
terminal send-keys -t 0 -l 'x日本'
terminal send-keys -t 0 Enter
wait_for_line '>< 日  本' "x日本 typed at the console"
pass "x日本 typed at the console is translated as [>< 日  本 ]"

# Ctrl+Z at the start of a line ends the input, as it does for Windows' own tools; the terminal
# cannot send that key to Wine, so the typist types into the console itself.
run_in_terminal wine "$typist" 'naïve' '^Z' -- quorvex-translate.exe -e
wait_for_line "exit status 0" "Ctrl+Z typed at the start of a line"
wait_for_line '/\/@ ï \/3' "naïve typed at the console"
pass "Ctrl+Z at the start of a line ends the input"
echo "$checks passed, 0 failed"

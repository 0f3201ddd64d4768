#!/usr/bin/env bash
# Installs Quorvex with its installer under Wine as winget and a silent deployment do, /S, then
# checks what a user gets: the program folder, the Start menu shortcut, the entry of Settings >
# Apps; that the installed program starts and translates; that installing again upgrades in
# place; and that the quiet uninstall the entry names leaves nothing of it behind. The winget
# manifests must name the installer by its SHA-256.
#
#     use_installer.sh SETUP_EXE WINGET_MANIFEST_DIR
#
# Runs on the display and in the Wine prefix of its environment (DISPLAY, WINEPREFIX), with a
# window manager on that display; scripts/windows-tests.sh provides them.
set -euo pipefail

installer=$1
manifests=$2
source "$(dirname "$0")/desktop.sh"

version=$(sed -n 's/^PackageVersion: //p' "$manifests/Quorvex.Quorvex.installer.yaml")
sha=$(sha256sum "$installer" | cut -d' ' -f1 | tr a-f A-F)
grep -qx "    InstallerSha256: $sha" "$manifests/Quorvex.Quorvex.installer.yaml" \
    || fail "the installer manifest does not name the installer's SHA-256 $sha"
for manifest in Quorvex.Quorvex.yaml Quorvex.Quorvex.locale.en-US.yaml; do
    grep -qx "PackageVersion: $version" "$manifests/$manifest" || fail "$manifest: not version $version"
done
pass "the winget manifests name the installer by its SHA-256 and agree on version $version"

user_folder=$(unix_path "$(windows_folder USERPROFILE)")
temp_folder=$(unix_path "$(windows_folder TEMP)")

# Every file of the user's profile but the temporary ones, which other tests write meanwhile, to
# compare before and after.
profile_files() {
    (cd "$user_folder" && find . -type f | sort) | grep -v "^\./${temp_folder#"$user_folder"/}/" || true
}

before=$(profile_files)
wine "$installer" /S || fail "the installer failed: exit status $?"
for file in quorvex.exe quorvex-translate.exe README.txt TERMS.txt "Uninstall Quorvex.exe"; do
    [ -f "$(unix_path "$install_dir\\$file")" ] || fail "no $file in $install_dir"
done
pass "installed into $install_dir"
readme=$(unix_path "$install_dir\\README.txt")
[ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] || fail "README.txt has lines without CR LF"
pass "README.txt has CR LF line ends"
[ -f "$(unix_path "$shortcut")" ] || fail "no Start menu shortcut $shortcut"
pass "the Start menu shortcut is there"

expect_equal "DisplayName" "$(entry DisplayName)" "Quorvex"
expect_equal "DisplayVersion" "$(entry DisplayVersion)" "$version"
expect_equal "Publisher" "$(entry Publisher)" "The Quorvex developers"
expect_equal "DisplayIcon" "$(entry DisplayIcon)" "$install_dir\\quorvex.exe,0"
expect_equal "InstallLocation" "$(entry InstallLocation)" "$install_dir"
# The uninstaller runs in place (_?=), so that its exit status tells how it ended.
expect_equal "UninstallString" "$(entry UninstallString)" \
    "\"$install_dir\\Uninstall Quorvex.exe\" _?=$install_dir"
expect_equal "QuietUninstallString" "$(entry QuietUninstallString)" \
    "\"$install_dir\\Uninstall Quorvex.exe\" /S _?=$install_dir"
# In KiB: the folder's files, give or take the rounding of each.
size=$(($(entry EstimatedSize)))
files_size=$(du -k --apparent-size -c "$(unix_path "$install_dir")"/* | tail -n 1 | cut -f1)
[ $((size - files_size)) -le 5 ] && [ $((files_size - size)) -le 5 ] \
    || fail "EstimatedSize $size KiB for $files_size KiB of files"
pass "EstimatedSize: $size KiB"

# Again over the first: the same folder, files and entry.
wine "$installer" /S || fail "the second install failed: exit status $?"
expect_equal "after a second install, InstallLocation" "$(entry InstallLocation)" "$install_dir"
[ "$(wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' | grep -c 'Quorvex')" -eq 1 ] \
    || fail "a second install made a second uninstall entry"
pass "a second install upgraded the first in place"

# The installed program, started as the shortcut starts it, translates.
wine "$install_dir\\quorvex.exe" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
main=$(window_named Quorvex)
activate "$main"
type_text "hello world"
expect_equal "the installed program, typed into Normal Text, the result" \
    "$(copied_after Tab ctrl+Home ctrl+shift+End ctrl+c)" '|-|3|_|_()  \/\/()|?|_|)'
exit_through_question "$main" "$pid"
trap - EXIT

# The quiet uninstall as Settings and winget run it. Its own file goes a moment after it has
# ended.
run_entry QuietUninstallString || fail "the uninstaller failed: exit status $?"
for _ in $(seq 150); do
    [ -e "$(unix_path "$install_dir")" ] || break
    sleep 0.2
done
[ -e "$(unix_path "$install_dir")" ] && fail "the program folder is still there: $(ls "$(unix_path "$install_dir")")"
[ -e "$(unix_path "$shortcut")" ] && fail "the Start menu shortcut is still there"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall entry is still there"
after=$(profile_files)
[ "$before" = "$after" ] || fail "the user's files differ: $(diff <(echo "$before") <(echo "$after") || true)"
# NSIS's uninstaller, started without _?=, runs a copy of itself from ~nsu*.tmp there.
copies=$(find "$temp_folder" -iname '~nsu*' 2>/dev/null || true)
[ -z "$copies" ] || fail "the uninstaller left a copy of itself: $copies"
pass "the quiet uninstall removed the folder, the shortcut and the entry, and nothing else, and left no copy of itself"
echo "$checks passed, 0 failed"

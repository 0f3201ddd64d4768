#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under /usr and checks what Linux desktops, software
# centres, man and the shells find there:
#     check_install.sh BUILD_DIR APP_ID VERSION
# Prints one line for each check that fails and exits 1 after all of them; zsh and fish are
# checked where they are installed.
set -uo pipefail

build=$1 id=$2 version=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvex-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root=$scratch/destdir
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

DESTDIR=$root cmake --install "$build" --prefix /usr >"$scratch/install" 2>&1 \
    || { cat "$scratch/install" >&2; echo "FAIL: cmake --install" >&2; exit 1; }
usr=$root/usr
share=$usr/share

# Everything where desktops, man, the shells and dpkg look for it.
expected=(
    bin/quorvex bin/quorvex-translate
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/man/man1/quorvex.1.gz share/man/man1/quorvex-translate.1.gz
    share/bash-completion/completions/quorvex-translate
    share/zsh/vendor-completions/_quorvex-translate
    share/fish/vendor_completions.d/quorvex-translate.fish
    share/doc/quorvex/copyright share/doc/quorvex/changelog.gz
)
for size in 16 24 32 48 64 128 256; do
    expected+=(share/icons/hicolor/${size}x$size/apps/$id.png)
done
for file in "${expected[@]}"; do
    [ -f "$usr/$file" ] || fail "not installed: /usr/$file"
done
# Each picture is as large as the folder it is in says.
for png in "$share"/icons/hicolor/*x*/apps/"$id".png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    # A PNG's header holds width and height as 32-bit big-endian numbers at bytes 16 and 20.
    read -r width height < <(od -An -j16 -N8 -tu1 "$png" \
        | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [ "${width}x$height" = "$size" ] || fail "$png is ${width}x$height"
done

# The desktop file and the metainfo, as the desktop and the software centres read them.
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate"
grep -q "^Keywords=.\+;$" "$share/applications/$id.desktop" || fail "the desktop file has no Keywords"
appstreamcli validate --pedantic --no-net --no-color "$share/metainfo/$id.metainfo.xml" >"$scratch/validate" 2>&1 \
    || { cat "$scratch/validate" >&2; fail "appstreamcli validate"; }
grep -q '^[EWIP]:' "$scratch/validate" && { cat "$scratch/validate" >&2; fail "appstreamcli validate has remarks"; }
# A software centre's catalogue lists the program, with its icon drawn at 64 px.
appstreamcli compose --no-color --origin=quorvex --prefix=/usr --result-root="$scratch/catalogue" "$root" \
    >"$scratch/compose" 2>&1 || { cat "$scratch/compose" >&2; fail "appstreamcli compose"; }
catalogue=$scratch/catalogue/usr/share/swcatalog
entry=$(gzip -dc "$catalogue/xml/quorvex.xml.gz" 2>/dev/null)
grep -q "<id>$id</id>" <<<"$entry" || fail "the composed catalogue does not list $id"
grep -q "<icon type=\"cached\" width=\"64\" height=\"64\">$id.png</icon>" <<<"$entry" \
    || fail "the composed catalogue has no 64 px icon"
[ -f "$catalogue/icons/quorvex/64x64/$id.png" ] || fail "appstreamcli compose stored no 64 px icon"

# The newest release in the metainfo and the changelog is this version.
newest=$(grep -o '<release version="[^"]*"' "$share/metainfo/$id.metainfo.xml" | head -n 1)
[ "$newest" = "<release version=\"$version\"" ] || fail "metainfo's newest release: $newest"
newest=$(gzip -dc "$share/doc/quorvex/changelog.gz" | head -n 1)
[[ $newest == "quorvex ($version) "* ]] || fail "changelog's newest entry: $newest"

# Each manual page renders without a warning, and says its version.
for page in "$share"/man/man1/*.1.gz; do
    rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$scratch/man-warnings")
    [ -s "$scratch/man-warnings" ] && { cat "$scratch/man-warnings" >&2; fail "man warns about $page"; }
    grep -q "Quorvex $version" <<<"$rendered" || fail "$page does not name version $version"
done

# Each completion loads in its shell and offers the filter's options.
offered=$(bash --norc -c 'source "$1" && COMP_WORDS=(quorvex-translate --e) COMP_CWORD=1 && _quorvex_translate && echo "${COMPREPLY[*]}"' \
    bash "$share/bash-completion/completions/quorvex-translate")
[ "$offered" = "--encode" ] || fail "bash completion of --e offers '$offered'"
if command -v zsh >/dev/null; then
    zsh -f -c 'fpath=("$1" $fpath); autoload -Uz compinit && compinit -u -D && autoload +X _quorvex-translate && [[ ${_comps[quorvex-translate]} == _quorvex-translate ]]' \
        zsh "$share/zsh/vendor-completions" || fail "zsh does not load _quorvex-translate"
else
    echo "zsh is not installed: its completion is not checked" >&2
fi
if command -v fish >/dev/null; then
    offered=$(fish --no-config -c 'source $argv[1]; complete -C"quorvex-translate --d"' \
        "$share/fish/vendor_completions.d/quorvex-translate.fish")
    [[ $offered == --decode* ]] || fail "fish completion of --d offers '$offered'"
else
    echo "fish is not installed: its completion is not checked" >&2
fi

# The installed programs run.
[ "$("$usr/bin/quorvex-translate" --version)" = "quorvex-translate $version" ] || fail "quorvex-translate --version"
[ "$(printf 'hello' | "$usr/bin/quorvex-translate" -e)" = '|-|3|_|_()' ] || fail "quorvex-translate -e"
[ "$("$usr/bin/quorvex" --version)" = "quorvex $version" ] || fail "quorvex --version"

# The copyright file states the terms shown in the About window (the build's TERMS.txt).
while IFS= read -r line; do
    [ -z "$line" ] || grep -qF -- "$line" "$share/doc/quorvex/copyright" || fail "copyright lacks: $line"
done <"$build/TERMS.txt"

if [ "$failures" -gt 0 ]; then
    echo "$failures checks of the installed tree failed" >&2
    exit 1
fi
echo "the installed tree passed every check"

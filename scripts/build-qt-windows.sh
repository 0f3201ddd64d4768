#!/usr/bin/env bash
# Builds Qt for 64-bit Windows once per machine: Debian's own qt6-base source (the version the
# Linux build uses, so that its moc, rcc and uic serve both), cross-built static with MinGW-w64
# and installed into a cache outside the clone. Prints the Qt prefix on standard output; all
# else goes to standard error. A later call finds the finished prefix and returns at once.
#
#     scripts/build-qt-windows.sh            # the prefix, built first if it is missing
#
# Needs: scripts/install-deps.sh windows (MinGW-w64, Qt's host tools, dpkg-dev, Ninja).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quorvex
compiler=x86_64-w64-mingw32-g++-posix

say() { echo "build-qt-windows: $*" >&2; }
die() {
    say "$*"
    exit 1
}

command -v "$compiler" >/dev/null || die "$compiler is missing (scripts/install-deps.sh windows)"
command -v dpkg-source >/dev/null || die "dpkg-source is missing (scripts/install-deps.sh windows)"
qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null) \
    || die "qt6-base-dev is not installed (scripts/install-deps.sh)"
qt_version=${qt_source_version%%+*}
qt_version=${qt_version%%-*}
gcc_version=$("$compiler" -dumpfullversion)

# Static Qt Widgets for MinGW-w64, compiled for size, with what a desktop program needs and no
# more: no image-format plugins (the icons are XPM, built in), no MIME database, style sheets,
# graphics view or standard dialogs but the message box. Debian's source drops the Wintab headers
# that tablet events need; OpenGL and Direct2D stay on because the Windows platform plugin does
# not build without them. Sections per function let the program's link drop what it never calls.
configuration=(
    -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON
    "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections"
    "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections"
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_mimetype_database=OFF
    -DFEATURE_style_stylesheet=OFF -DFEATURE_graphicsview=OFF -DFEATURE_filedialog=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF
)
# Our mends of Qt's source, applied after Debian's own patches.
patches=("$root"/scripts/qt-windows-patches/*.patch)
# Named by Qt's and the compiler's versions, the configuration and the mends, so that a changed
# configuration is built anew beside the old one.
configuration_hash=$({ printf '%s\n' "${configuration[@]}"; cat "${patches[@]}"; } | sha256sum | cut -c1-10)
prefix=$cache/qt-$qt_version-mingw-w64-gcc-$gcc_version-$configuration_hash

# The prefix is renamed into place only when it is complete: once there, it is the answer.
answer_if_built() {
    if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
        echo "$prefix"
        exit 0
    fi
}
answer_if_built
mkdir -p "$cache"
# One build at a time; a second caller waits and then finds the prefix.
exec 9>"$cache/.build-qt.lock"
flock 9
answer_if_built

work=$cache/build-qt-$qt_version-$configuration_hash
rm -rf "$work" "$prefix.partial"
mkdir -p "$work"
log=$work/build.log
started=$SECONDS

# Runs one step with its output in the log; on failure shows the end of the log and stops.
step() {
    local what=$1
    shift
    say "$what"
    if ! "$@" >>"$log" 2>&1; then
        tail -n 40 "$log" >&2
        die "$what failed (whole log: $log)"
    fi
}

# The source through apt, without touching the machine's apt configuration: a private list of
# deb-src entries for the Debian archives the machine already uses, with private state and
# cache. apt checks the signatures against the same keyrings.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources=$apt_dir/sources.list
: >"$sources"
# One-line entries: "deb [options] URI suite components", for a suite of this release (its
# updates and security suites too, where a newer qt6-base may come from).
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk -v codename="$codename" '$1 == "deb" {
        for (i = 2; i <= NF; i++) if (index($i, codename) == 1) { $1 = "deb-src"; print; next }
    }' "$file" >>"$sources"
done
# deb822 entries: the same from each stanza whose suites belong to this release.
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v codename="$codename" '
        function flush() {
            if (uris != "" && suites != "")
                printf "Types: deb-src\nURIs: %s\nSuites:%s\nComponents: main\n%s\n\n",
                       uris, suites, signed_by
            uris = ""; suites = ""; signed_by = ""
        }
        /^[ \t]*$/ { flush(); next }
        /^URIs:/ { uris = $2 }
        /^Signed-By:/ { signed_by = $0 }
        /^Suites:/ { for (i = 2; i <= NF; i++) if (index($i, codename) == 1) suites = suites " " $i }
        END { flush() }' "$file" >"$apt_dir/parts/$(basename "$file")"
done
[ -n "$(cat "$sources" "$apt_dir"/parts/*.sources 2>/dev/null)" ] \
    || die "no Debian archive for $codename found in the apt sources"
apt_options=(
    -o "Dir::Etc::SourceList=$sources"
    -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "APT::Sandbox::User=root"
)
step "reading the source lists" apt-get "${apt_options[@]}" update
cd "$work"
step "fetching qt6-base $qt_source_version" \
    apt-get "${apt_options[@]}" source --download-only "qt6-base=$qt_source_version"
step "unpacking the source" dpkg-source -x qt6-base_*.dsc source
for patch in "${patches[@]}"; do
    step "mending the source: $(basename "$patch")" patch -p1 -d source -i "$patch"
done

step "configuring Qt $qt_version for MinGW-w64 (gcc $gcc_version)" \
    cmake -S source -B build -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix.partial" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${configuration[@]}"

# Ninja numbers its steps; show a line every tenth of the way.
say "building Qt (about half an hour on two cores; log: $log)"
if ! NINJA_STATUS='[%f/%t] ' ninja -C build -j "$(nproc)" 2>&1 | tee -a "$log" | awk '
        match($0, /^\[[0-9]+\/[0-9]+\]/) {
            split(substr($0, 2, RLENGTH - 2), n, "/")
            tenth = int(10 * n[1] / n[2])
            if (tenth > shown) { shown = tenth; printf "build-qt-windows: %d%% (%d of %d steps)\n", 10 * tenth, n[1], n[2] > "/dev/stderr"; fflush("/dev/stderr") }
        }'; then
    grep -B2 -A20 -m3 'FAILED:' "$log" >&2 || tail -n 40 "$log" >&2
    die "building Qt failed (whole log: $log)"
fi
step "installing Qt into $prefix" cmake --install build
# The Windows platform plugin's UI Automation providers, which Qt does not install, for the
# Windows suite's in-process checks of what they answer.
providers=$prefix.partial/include/QtWindowsUiaProviders
mkdir -p "$providers"
cp source/src/plugins/platforms/windows/qwindowscombase.h \
    source/src/plugins/platforms/windows/uiautomation/qwindowsuia{base,main}provider.h "$providers"
mv "$prefix.partial" "$prefix"
rm -rf "$work"
say "Qt $qt_version for Windows ready in $((SECONDS - started)) s"
echo "$prefix"

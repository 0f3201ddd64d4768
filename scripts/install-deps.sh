#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those: what the build, the program and
# its Linux tests need (a test drives X's own pointer and keys with xdotool and sets a keyboard
# layout with setxkbmap; one presses System Info under Openbox to start Debian's hardinfo; one runs
# the program natively on Wayland under a headless sway, typing with wtype and reading the
# clipboard with wl-paste; a test asks the windows through the AT-SPI bus, as a screen reader does,
# with pyatspi on a private session bus; the icons are drawn with
# rsvg-convert; the installed tree is checked with the desktop's and Debian's own tools, and by
# the shells its completions are for), and the extra
# groups named on the command line:
#     package     the Debian package: dpkg-shlibdeps for its dependencies, lintian to check it
#     windows     the Windows build and its tests: Qt for Windows built from Debian's source
#                 with MinGW-w64, the installer made with NSIS, the program, its tests and its
#                 installer run under Wine on a virtual display with a window manager, driven by
#                 xdotool and the clipboard, the filter at a console in a terminal made by tmux,
#                 and the winget manifests checked against winget's schemas by Debian's python3
#     screenshot  the README's picture: typed into under Xvfb, saved by ImageMagick
#     bench       bench/filter_speed.sh: hyperfine for speed, GNU time for peak memory
#     fuzz        the fuzz targets: Clang with libFuzzer
# Runs apt-get as root, or through sudo for anyone else.
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    qt6-base-dev libgl-dev libxcb1-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-xkb-utils fonts-liberation
    python3-pyatspi at-spi2-core dbus-daemon dbus-x11
    librsvg2-bin desktop-file-utils appstream appstream-compose man-db zsh fish
    openbox hardinfo qt6-wayland sway wtype wl-clipboard
)
for group in "$@"; do
    case "$group" in
    # GoogleTest is compiled from Debian's sources; Wine runs without its recommended extras.
    windows)
        packages+=(g++-mingw-w64-x86-64-posix googletest dpkg-dev ninja-build wine wine64
                   openbox xdotool xclip x11-utils imagemagick nsis tmux
                   python3-jsonschema python3-yaml)
        ;;
    package) packages+=(dpkg-dev file lintian) ;;
    screenshot) packages+=(imagemagick xdotool) ;;
    bench) packages+=(hyperfine time) ;;
    fuzz) packages+=(clang libclang-rt-dev) ;;
    *) echo "install-deps: unknown group '$group' (windows, screenshot, package, bench, fuzz)" >&2; exit 2 ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi

# Another package manager may be at work: a desktop's automatic updates, apt in another terminal.
# Wait for it to let go of the package locks rather than fail, and say so. apt-get waits for the
# dpkg lock itself when told to, but not for the package lists' lock.
lock_wait=600
lock_holder() {
    lslocks --noheadings --output PID,PATH 2>/dev/null \
        | awk '$2 ~ "^/var/lib/(dpkg/lock|apt/lists/lock|apt/archives/lock)" { print $1; exit }'
}
wait_for_package_locks() {
    local waited=0 holder
    while holder=$(lock_holder) && [ -n "$holder" ]; do
        if [ $waited -eq 0 ]; then
            echo "install-deps: waiting for $(ps -o comm= -p "$holder" || echo "process $holder")" \
                 "to release the package lock (up to $((lock_wait / 60)) minutes)" >&2
        fi
        if [ $waited -ge $lock_wait ]; then
            echo "install-deps: the package lock is still held after $((lock_wait / 60)) minutes;" \
                 "try again when the other package manager has finished" >&2
            exit 1
        fi
        sleep 2
        waited=$((waited + 2))
    done
}

echo "install-deps: installing ${missing[*]}"
wait_for_package_locks
# A fresh machine has stale package lists.
"${sudo[@]}" apt-get update -q
wait_for_package_locks
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=$lock_wait "${missing[@]}"

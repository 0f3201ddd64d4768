#!/usr/bin/env bash
# Packs the build in the directory given (default build) as a Debian package with CPack and
# checks it with lintian, which must report no error and no warning. Prints the package's path.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rm -f "$build"/quorvex_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/quorvex_*.deb)
# Infos stay visible; they are not failures.
lintian --display-info --fail-on error,warning "$package" >&2
echo "$package"

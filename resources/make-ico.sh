#!/usr/bin/env bash
# Writes quorvex.ico, the program file's icon for the Windows build, from the two XPM images.
# Needs ImageMagick; run it again after editing an XPM and commit the result.
set -euo pipefail
cd "$(dirname "$0")"
convert quorvex-32.xpm quorvex-16.xpm -colors 16 quorvex.ico

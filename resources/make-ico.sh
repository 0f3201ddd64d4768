#!/usr/bin/env bash
# Writes quorvex.ico, the program file's icon for the Windows build, from the two XPM images.
# Needs ImageMagick; run it again after editing an XPM and commit the result.
set -euo pipefail
cd "$(dirname "$0")"
# PaletteMatte keeps every image at 4 bits per pixel with a transparency mask.
convert quorvex-32.xpm quorvex-16.xpm +dither -colors 16 -type PaletteMatte quorvex.ico

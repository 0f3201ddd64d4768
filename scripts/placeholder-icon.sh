#!/usr/bin/env bash
# Writes a stand-in program icon (a ring on blue, 32 x 32 and 16 x 16 in 16 colours) to the file
# given, for Windows builds made before the drawn resources/quorvex.ico is in the tree.
set -euo pipefail
out=$1

bytes=""
put8() { bytes+=$(printf '\\x%02x' "$1"); }
put16() { put8 $(($1 & 255)); put8 $(($1 >> 8 & 255)); }
put32() { put16 $(($1 & 65535)); put16 $(($1 >> 16 & 65535)); }

# The standard 16-colour palette as blue, green, red.
palette=(000000 000080 008000 008080 800000 800080 808000 c0c0c0
         808080 0000ff 00ff00 00ffff ff0000 ff00ff ffff00 ffffff)

image_size() { echo $((40 + 64 + $1 * $1 / 2 + $1 * 4)); }

# A bitmap of side n: header, palette, 4-bit colour rows and the all-opaque mask, bottom row
# first.
image() {
    local n=$1 x y dx dy d2 outer=$(($1 * $1 * 3 / 4)) inner=$(($1 * $1 * 3 / 10)) pair
    put32 40; put32 "$n"; put32 $((2 * n)); put16 1; put16 4
    put32 0; put32 $((n * n / 2 + n * 4)); put32 0; put32 0; put32 16; put32 0
    for colour in "${palette[@]}"; do
        put8 $((16#${colour:4:2})); put8 $((16#${colour:2:2})); put8 $((16#${colour:0:2})); put8 0
    done
    for ((y = 0; y < n; y++)); do
        for ((x = 0; x < n; x += 2)); do
            pair=0
            for dx in 0 1; do
                d2=$(((2 * (x + dx) + 1 - n) ** 2 + (2 * y + 1 - n) ** 2))
                if ((d2 <= outer && d2 >= inner)); then colour=15; else colour=4; fi
                pair=$((pair << 4 | colour))
            done
            put8 $pair
        done
        # Rows of 16 pixels end at 8 bytes; pad them to a 32-bit boundary.
        if ((n / 2 % 4)); then put32 0; fi
    done
    for ((y = 0; y < n; y++)); do put32 0; done
}

put16 0; put16 1; put16 2
offset=$((6 + 2 * 16))
for n in 32 16; do
    put8 "$n"; put8 "$n"; put8 16; put8 0; put16 1; put16 4
    put32 "$(image_size "$n")"; put32 $offset
    offset=$((offset + $(image_size "$n")))
done
image 32
image 16
printf '%b' "$bytes" >"$out"

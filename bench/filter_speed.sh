#!/usr/bin/env bash
# Times quorvex-translate as whole processes against `tr a-z A-Z` on the same files, each filter
# command in the same hyperfine run as tr, and prints each median as a ratio to tr's:
#   decode the encoded form of 8 MiB of mixed text (about 16.5 MB);
#   decode 32 MiB runs that offer no place where the text could be cut: the codes of
#     "hull hull ..." without a line feed (`|-||_||_|_  `), `|_|`, `/\` and spaces;
#   encode the 8 MiB of mixed text, and each 32 MiB run.
# Goals: decoding at most 4 times tr, encoding the mixed text at most 2 times.
# A second filter given, an earlier build for instance, is timed beside the first in the same run.
# Then reports the filter's peak resident memory (goal: under 8 MiB) for the mixed text, with line
# feeds and as one line, and for 2 GiB of each run sent through a pipe, in both directions. Needs
# hyperfine and GNU time (scripts/install-deps.sh bench) and a built filter:
#     bench/filter_speed.sh [path/to/quorvex-translate [path/to/baseline/quorvex-translate]]
# The files go to a temporary folder (TMPDIR, about 200 MB), removed at the end; without that room
# the timings are skipped, with a message, and only the memory of the runs is measured.
set -euo pipefail

filter=$(realpath "${1:-build/src/tools/quorvex-translate}")
baseline=${2:+$(realpath "$2")}
command -v hyperfine >/dev/null || { echo "filter_speed: needs hyperfine (scripts/install-deps.sh bench)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "filter_speed: needs GNU time (scripts/install-deps.sh bench)" >&2; exit 1; }
for program in "$filter" $baseline; do
    [ -x "$program" ] || { echo "filter_speed: no filter at $program; run make first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# `pattern NAME` is the pattern of the run NAME; `run NAME SIZE` writes it repeated to SIZE bytes.
runs=(hull bars slashes spaces)
pattern() {
    case "$1" in
    hull) echo '|-||_||_|_  ' ;;
    bars) echo '|_|' ;;
    slashes) echo '/\' ;;
    spaces) echo ' ' ;;
    esac
}
run() { { yes "$(pattern "$1")" | tr -d '\n' | head -c "$2"; } || true; }

# Mixed text, 8 MiB, its encoded form and the four runs: about 200 MB.
needed=$((200 << 20))
available=$(($(df --output=avail -k . | tail -1) << 10))
if [ "$available" -lt "$needed" ]; then
    echo "filter_speed: skipping the timings: they need $((needed >> 20)) MiB in $PWD, which has $((available >> 20)) MiB free (set TMPDIR)"
else
    # Mixed text, the same on every run: words of random lower and upper case letters, some
    # punctuation and digits, spaces, and line breaks about every 70 characters.
    awk -v size=$((8 << 20)) 'BEGIN {
        srand(7)
        letters = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
        punctuation = ".,;:!?\047\"()-0123456789"
        while (written < size) {
            word = ""
            for (i = int(rand() * 9); i >= 0; i--) word = word substr(letters, 1 + int(rand() * length(letters)), 1)
            if (rand() < 0.15) word = word substr(punctuation, 1 + int(rand() * length(punctuation)), 1)
            line = line word
            if (length(line) > 60 + int(rand() * 20)) { print line; written += length(line) + 1; line = "" }
            else line = line " "
        }
    }' > words.txt
    head -c $((8 << 20)) words.txt > text8m.txt
    rm words.txt
    "$filter" -e text8m.txt > hacker8m.txt
    for name in "${runs[@]}"; do run "$name" $((32 << 20)) > "$name.txt"; done

    # Each row is timed in three rounds, each a hyperfine run of its own: tr on the file, then
    # each filter on it, one right after the other, so that other work on a shared machine weighs
    # on both alike. A round's ratio is of the medians of each command's runs, which such work
    # disturbs less than their means; the row gives the round with the median ratio.
    echo
    printf '%-40s %10s %10s %7s%s\n' "quorvex-translate against tr a-z A-Z" "filter (s)" \
        "tr (s)" "ratio" "${baseline:+   baseline (s)   ratio}"
    row() {
        local label=$1 input=$2 option=$3 program round
        local commands=("tr a-z A-Z < $input")
        for program in "$filter" $baseline; do commands+=("$program $option < $input"); done
        for round in 1 2 3; do
            hyperfine --warmup 1 --runs 7 --export-csv times.csv "${commands[@]}" > hyperfine.txt 2>&1
            awk -F, '
                NR == 2 { tr = $4 }
                NR == 3 { filter = $4 }
                NR == 4 { base = $4 }
                END {
                    printf "%.4f %10.4f %10.4f %7.2f", filter / tr, filter, tr, filter / tr
                    if (base != "") printf " %13.4f %7.2f", base, base / tr
                    printf "\n"
                }' times.csv
        done | sort -n | sed -n 2p | cut -d' ' -f2- | awk -v label="$label" '{ printf "%-40s %s\n", label, $0 }'
    }
    row "decode 8 MiB of mixed text, encoded" hacker8m.txt -d
    for name in "${runs[@]}"; do row "decode 32 MiB of $(pattern "$name")" "$name.txt" -d; done
    row "encode 8 MiB of mixed text" text8m.txt -e
    for name in "${runs[@]}"; do row "encode 32 MiB of $(pattern "$name")" "$name.txt" -e; done
fi

# Peak memory, in KiB. The runs go through a pipe, 2 GiB each, so they need no room on disk.
echo
printf '%-52s %12s\n' "peak resident memory" "KiB"
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
for program in "$filter" $baseline; do
    [ -n "$baseline" ] && echo "$program"
    if [ -f text8m.txt ]; then
        tr '\n' ' ' < text8m.txt > line8m.txt
        for input in text8m line8m; do
            "$program" -e "$input.txt" > encoded.txt
            printf '  %-50s %12s\n' "-e $input.txt" "$(peak "$program" -e "$input.txt")"
            printf '  %-50s %12s\n' "-d (encoded $input.txt)" "$(peak "$program" -d encoded.txt)"
        done
    fi
    for name in "${runs[@]}"; do
        for option in -d -e; do
            printf '  %-50s %12s\n' "$option 2 GiB of $(pattern "$name") through a pipe" \
                "$(run "$name" $((2 << 30)) | peak "$program" "$option")"
        done
    done
done

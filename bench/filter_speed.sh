#!/usr/bin/env bash
# Times quorvex-translate as whole processes against `tr a-z A-Z` on the same files, in one
# hyperfine run, and prints each time as a ratio to tr's: encoding 8 MiB and 1 MiB of mixed text,
# decoding their encoded forms, and both directions of 32 MiB runs that offer no place where the
# text could be cut (the codes of "hull hull ..." without a line feed, "|_|", "/\" and spaces). A
# second filter given, an earlier build for instance, is timed beside the first in the same run.
# Then reports the filter's peak resident memory for 8 MiB and 200 MiB of mixed text, with line
# feeds and as one line, and for 200 MiB of each run, in both directions. Needs hyperfine and GNU
# time (scripts/install-deps.sh bench) and a built filter:
#     bench/filter_speed.sh [path/to/quorvex-translate [path/to/baseline/quorvex-translate]]
# The files go to a temporary folder (TMPDIR), about 2.5 GB at the most, removed at the end.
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
head -c $((1 << 20)) text8m.txt > text1m.txt
"$filter" -e text8m.txt > hacker8m.txt
"$filter" -e text1m.txt > hacker1m.txt

# Runs with no place to cut: `run NAME PATTERN SIZE` writes PATTERN repeated to SIZE bytes.
run() { yes "$2" | tr -d '\n' | head -c "$3" > "$1.txt" || true; }
runs=(hull bars slashes spaces)
make_runs() {
    run hull '|-||_||_|_  ' "$1"
    run bars '|_|' "$1"
    run slashes '/\' "$1"
    run spaces ' ' "$1"
}
make_runs $((32 << 20))

# Each filter command beside `tr a-z A-Z` on the same file: the ratios are of the medians of each
# command's runs, which other work on the machine disturbs less than their means.
commands=()
ratios=()
add() {
    local input=$1 option=$2 program trIndex
    commands+=("tr a-z A-Z < $input")
    trIndex=${#commands[@]}
    for program in "$filter" $baseline; do
        commands+=("$program $option < $input")
        ratios+=("${#commands[@]}:$trIndex")
    done
}
add text8m.txt -e
add text1m.txt -e
add hacker8m.txt -d
add hacker1m.txt -d
for name in "${runs[@]}"; do
    add "$name.txt" -d
    add "$name.txt" -e
done
hyperfine --warmup 2 --runs 10 --export-csv times.csv "${commands[@]}"

echo
printf '%-72s %10s %8s\n' "time against tr a-z A-Z on the same file" "median (s)" "ratio"
for pair in "${ratios[@]}"; do
    awk -F, -v filterRow="${pair%%:*}" -v trRow="${pair##*:}" '
        NR == filterRow + 1 { command = $1; median = $4 }
        NR == trRow + 1 { trMedian = $4 }
        END { printf "%-72s %10.4f %8.2f\n", command, median, median / trMedian }' times.csv
done

# Peak memory. The 200 MiB text is the 8 MiB one 25 times; "one line" has every line feed turned
# into a space. Decoding reads the encoded forms of the same texts; the runs are decoded and
# encoded as they are, at 200 MiB.
for _ in $(seq 25); do cat text8m.txt; done > text200m.txt
tr '\n' ' ' < text8m.txt > line8m.txt
tr '\n' ' ' < text200m.txt > line200m.txt
rm -f words.txt hacker*.txt
make_runs $((200 << 20))
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
echo
printf '%-40s %12s\n' "peak resident memory" "KiB"
for program in "$filter" $baseline; do
    [ -n "$baseline" ] && echo "$program"
    for input in text8m line8m text200m line200m; do
        printf '  %-38s %12s\n' "-e $input.txt" \
            "$(/usr/bin/time -f %M "$program" -e "$input.txt" 2>&1 >encoded.txt | tail -1)"
        printf '  %-38s %12s\n' "-d (encoded $input.txt)" "$(peak "$program" -d encoded.txt)"
    done
    for name in "${runs[@]}"; do
        printf '  %-38s %12s\n' "-d $name.txt (200 MiB run)" "$(peak "$program" -d "$name.txt")"
        printf '  %-38s %12s\n' "-e $name.txt (200 MiB run)" "$(peak "$program" -e "$name.txt")"
    done
done

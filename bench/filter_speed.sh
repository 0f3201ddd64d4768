#!/usr/bin/env bash
# Times quorvex-translate as whole processes against `tr a-z A-Z` on the same files, in one
# hyperfine run: encoding 8 MiB and 1 MiB of mixed text and decoding their encoded forms. A second
# filter given, an earlier build for instance, is timed beside the first in the same run. Then
# reports the filter's peak resident memory for 8 MiB and 200 MiB, with line feeds and without,
# in both directions. Needs hyperfine and GNU time (scripts/install-deps.sh bench) and a built
# filter:
#     bench/filter_speed.sh [path/to/quorvex-translate [path/to/baseline/quorvex-translate]]
# The files go to a temporary folder (TMPDIR), about 1.5 GB at the most, removed at the end.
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

commands=("tr a-z A-Z < text8m.txt")
for program in "$filter" $baseline; do
    commands+=("$program -e < text8m.txt" "$program -e < text1m.txt")
done
commands+=("tr a-z A-Z < hacker8m.txt")
for program in "$filter" $baseline; do
    commands+=("$program -d < hacker8m.txt" "$program -d < hacker1m.txt")
done
hyperfine --warmup 3 --runs 20 "${commands[@]}"

# Peak memory. The 200 MiB text is the 8 MiB one 25 times; "one line" has every line feed turned
# into a space. Decoding reads the encoded forms of the same texts.
for _ in $(seq 25); do cat text8m.txt; done > text200m.txt
tr '\n' ' ' < text8m.txt > line8m.txt
tr '\n' ' ' < text200m.txt > line200m.txt
echo
printf '%-32s %12s\n' "peak resident memory" "KiB"
for program in "$filter" $baseline; do
    [ -n "$baseline" ] && echo "$program"
    for input in text8m line8m text200m line200m; do
        printf '  %-30s %12s\n' "-e $input.txt" \
            "$(/usr/bin/time -f %M "$program" -e "$input.txt" 2>&1 >encoded.txt | tail -1)"
        printf '  %-30s %12s\n' "-d (encoded $input.txt)" \
            "$(/usr/bin/time -f %M "$program" -d encoded.txt 2>&1 >/dev/null | tail -1)"
    done
done

#!/usr/bin/env bash
# Times quorvex-translate as whole processes against `tr a-z A-Z` on the same files, in one
# hyperfine run: encoding 8 MiB and 1 MiB of mixed text and decoding their encoded forms. Given a
# second filter, such as one built from an earlier commit, times it on the same files in the same
# run, each of its commands right after the first filter's.
# Needs hyperfine (Debian package hyperfine) and a built filter:
#     bench/filter_speed.sh [path/to/quorvex-translate [path/to/other/quorvex-translate]]
set -euo pipefail

filter=$(realpath "${1:-build/src/tools/quorvex-translate}")
other=${2:+$(realpath "$2")}
command -v hyperfine >/dev/null || { echo "filter_speed: needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }
for f in "$filter" $other; do
    [ -x "$f" ] || { echo "filter_speed: no filter at $f; run make first" >&2; exit 1; }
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

commands=()
for input in "-e < text8m.txt" "-e < text1m.txt" "-d < hacker8m.txt" "-d < hacker1m.txt"; do
    commands+=("$filter $input")
    [ -z "$other" ] || commands+=("$other $input")
done
hyperfine --warmup 3 --runs 20 "tr a-z A-Z < text8m.txt" "tr a-z A-Z < hacker8m.txt" "${commands[@]}"

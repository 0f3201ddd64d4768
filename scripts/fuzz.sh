#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with Clang into the directory given (default build-fuzz)
# and runs each for the seconds given (default 600), starting from the seed corpus in
# fuzz/corpus. What a run finds new is kept in that build directory for the next run, and an
# input that fails is saved there as crash-* and ends the run with an error.
#     scripts/fuzz.sh [build-dir [seconds]]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-fuzz}
seconds=${2:-600}

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVEX_FUZZ=ON -DQUORVEX_WITH_QT=OFF \
    -DQUORVEX_BUILD_TESTS=OFF -DQUORVEX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target encode_fuzz decode_fuzz parts_fuzz

for target in encode decode parts; do
    mkdir -p "$build/corpus/$target"
    if ! "$build/fuzz/${target}_fuzz" "$build/corpus/$target" "$root/fuzz/corpus/$target" \
        -max_total_time="$seconds" -artifact_prefix="$build/" -print_final_stats=1 \
        >"$build/$target.log" 2>&1; then
        tail -40 "$build/$target.log" >&2
        echo "fuzz: $target found a failing input, saved in $build" >&2
        exit 1
    fi
    echo "fuzz: $target, $seconds s: $(grep -o 'number_of_executed_units: *[0-9]*' "$build/$target.log" | grep -o '[0-9]*$') inputs" >&2
done

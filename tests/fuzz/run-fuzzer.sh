#!/usr/bin/env bash
# Builds a libFuzzer target with clang++ and runs it for a fixed time.
# Usage: run-fuzzer.sh <clang++> <output> <seconds> <source...> -- <flags...>
# Of the flags, -I and -D go to the compiles, the others (libraries) to the link. FUZZ_LAUNCHER
# may name a compiler cache to compile through, FUZZ_SEEDS a folder of inputs to start from,
# FUZZ_DICT a dictionary of tokens, and FUZZ_MAX_LEN the longest input (default 4096 bytes).
set -euo pipefail
cxx=$1; out=$2; seconds=$3; shift 3
sources=()
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do sources+=("$1"); shift; done
[ "$#" -gt 0 ] && shift
compile=(); link=()
for flag in "$@"; do
    case "$flag" in -I*|-D*) compile+=("$flag") ;; *) link+=("$flag") ;; esac
done
sanitize=("-fsanitize=fuzzer,address,undefined" -fno-sanitize-recover=undefined)
# One object per source, so that a compiler cache serves the next run.
objects=()
for source in "${sources[@]}"; do
    object="$out.objects/$(basename "$source").o"
    mkdir -p "$out.objects"
    ${FUZZ_LAUNCHER:+"$FUZZ_LAUNCHER"} "$cxx" -std=c++20 -g -O1 -fPIC "${sanitize[@]}" "${compile[@]}" \
        -c "$source" -o "$object"
    objects+=("$object")
done
"$cxx" "${sanitize[@]}" "${objects[@]}" "${link[@]}" -o "$out"
mkdir -p "$out.corpus"
options=(-max_total_time="$seconds" -max_len="${FUZZ_MAX_LEN:-4096}" -seed=1)
[ -n "${FUZZ_DICT:-}" ] && options+=(-dict="$FUZZ_DICT")
# shellcheck disable=SC2086
exec "$out" "${options[@]}" "$out.corpus" ${FUZZ_SEEDS:-}

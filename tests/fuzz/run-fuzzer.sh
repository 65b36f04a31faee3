#!/bin/sh
# Builds a libFuzzer target with clang++ and runs it for a fixed number of executions.
# Usage: run-fuzzer.sh <clang++> <output> <runs> <source...> -- <compile and link flags...>
# FUZZ_SEEDS may name a folder of inputs to start from.
set -eu
cxx=$1; out=$2; runs=$3; shift 3
sources=""
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do sources="$sources $1"; shift; done
[ "$#" -gt 0 ] && shift
# shellcheck disable=SC2086
"$cxx" -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address $sources "$@" -o "$out"
mkdir -p "$out.corpus"
# shellcheck disable=SC2086
exec "$out" -runs="$runs" -max_len=4096 -seed=1 "$out.corpus" ${FUZZ_SEEDS:-}

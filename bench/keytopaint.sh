#!/usr/bin/env bash
# From the key to the painted window, on an office's year, under a virtual display:
#   bench/keytopaint.sh <release build folder> <office folder> [runs] [display]
# Prepares the office on SQLite (and on PostgreSQL when ZORVAN_TEST_PG names a server) once, in
# <office folder>/sqlite and <office folder>/postgresql (delete a folder to prepare it again),
# then opens each screen `runs` times (3 by default), each run a program of its own: the first
# opening of the session and the median of five warm ones, with CPU, memory and the load average.
set -euo pipefail
build=${1:?release build folder}
office=${2:?office folder}
runs=${3:-3}
display=${4:-:16}
tool="$build/bench/keytopaint_bench"
[ -x "$tool" ] || { echo "no $tool: build the target keytopaint_bench" >&2; exit 1; }

Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY="$display" openbox >/dev/null 2>&1 &
wm=$!
sleep 1

engines=(sqlite)
[ -n "${ZORVAN_TEST_PG:-}" ] && engines+=(postgresql)
for engine in "${engines[@]}"; do
    [ -d "$office/$engine" ] || "$tool" prepare "$office/$engine" "$engine"
done
for engine in "${engines[@]}"; do
    for screen in facturen klanten planbord ritaanvraag; do
        for ((run = 1; run <= runs; run++)); do
            HOME="$office/$engine" DISPLAY="$display" QT_QPA_PLATFORM=xcb "$tool" measure "$office/$engine" "$screen" 5
        done
    done
done

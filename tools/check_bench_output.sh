#!/usr/bin/env bash
# Runs one quick benchmark of ashblade-bench into a file: the table and the ratio lines must come
# out as plain text, without terminal colour codes, so that logs and scripts can read them.
#     tools/check_bench_output.sh PATH_TO_ASHBLADE_BENCH
set -euo pipefail
out=$(mktemp "${TMPDIR:-/tmp}/ashblade-bench-XXXXXX")
trap 'rm -f "$out"' EXIT
"$1" --benchmark_filter='^BM_(Store|Map)Writes47$' --benchmark_min_time=0.01 >"$out" 2>&1
grep -q '^BM_MapWrites47' "$out" || { echo "no benchmark row in the output:"; cat "$out"; exit 1; }
grep -q '^ratio store_writes_vs_map ' "$out" || { echo "no ratio line in the output:"; cat "$out"; exit 1; }
if grep -q $'\033' "$out"; then
  echo "colour codes in output that is not a terminal:"; cat -v "$out"; exit 1
fi
echo "plain output: $(wc -l <"$out") lines"

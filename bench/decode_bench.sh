#!/usr/bin/env bash
# Builds and runs the decode benchmark, then times the iconv command on the same bytes.
# Usage: bench/decode_bench.sh [build-dir]   (default: build-bench beside the sources)
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$src/build-bench}"
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSCRATCHIFY_BENCH=ON >/dev/null
cmake --build "$build" --target decode_bench -j "$(nproc)" >/dev/null
"$build/bench/decode_bench"

input="$(mktemp)"
trap 'rm -f "$input"' EXIT
"$build/bench/decode_bench" --write "$input"
cat "$input" >/dev/null  # into the page cache
best=""
for _ in 1 2 3; do
  start=$(date +%s%N)
  iconv -f UTF-8 -t UTF-8 "$input" >/dev/null
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  if [[ -z "$best" || "$ms" -lt "$best" ]]; then best=$ms; fi
done
printf '%-44s %8s ms  (best of 3, whole process, file in page cache)\n' "iconv -f UTF-8 -t UTF-8 (command)" "$best"

#!/usr/bin/env bash
# Builds every libFuzzer target of fuzz/ under clang with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each for a bounded time on a copy of its seed corpus; any finding fails the run.
#   FUZZ_SECONDS    time per target (default 60)
#   FUZZ_BUILD_DIR  build directory (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD_DIR:-build-fuzz}
targets=(fuzz_conversion fuzz_streaming fuzz_queries fuzz_encoding fuzz_out_path)
# The targets that read a chart get its words as a dictionary.
declare -A dict=([fuzz_conversion]=1 [fuzz_streaming]=1 [fuzz_queries]=1)

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSCRATCHIFY_FUZZ=ON -DSCRATCHIFY_TESTS=OFF -DSCRATCHIFY_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

# Inputs up to 4 KiB: room for bars whose rhythms pass the 32-bit resolution, and still thousands of
# runs a second. One input that runs past 10 s or 2 GiB is a finding.
failed=()
summary=()
for target in "${targets[@]}"; do
  corpus="$work/$target/corpus"
  artifacts="$work/$target/artifacts/"
  mkdir -p "$corpus" "$artifacts"
  cp fuzz/corpus/"$target"/* "$corpus"/
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096
           -print_final_stats=1 -artifact_prefix="$artifacts")
  if [[ -n ${dict[$target]:-} ]]; then options+=(-dict=fuzz/chart.dict); fi

  log="$work/$target/log"
  start=$(date +%s)
  status=0
  "$build/fuzz/$target" "${options[@]}" "$corpus" >"$log" 2>&1 || status=$?
  elapsed=$(($(date +%s) - start))

  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  summary+=("$(printf '%-16s %4d s  %10s runs  %7s exec/s' "$target" "$elapsed" "${runs:-?}" "${rate:-?}")")
  if [[ $status -ne 0 ]]; then
    failed+=("$target")
    echo "== $target: finding (exit status $status)" >&2
    grep -E 'property broken|ERROR:|runtime error:' "$log" >&2 || true
    grep -v -E '^#[0-9]+.*(NEW|REDUCE|pulse)' "$log" | tail -n 40 >&2
    for artifact in "$artifacts"*; do
      [[ -f $artifact ]] || continue
      echo "-- $(basename "$artifact") (base64):" >&2
      base64 "$artifact" >&2
    done
  fi
done

printf '%s\n' "fuzz run lengths:" "${summary[@]}"
echo "fuzz: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
if [[ ${#failed[@]} -ne 0 ]]; then
  echo "fuzz findings in: ${failed[*]}" >&2
  exit 1
fi

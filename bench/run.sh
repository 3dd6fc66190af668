#!/usr/bin/env bash
# The benchmark suite: builds a Release scratchify and the bench tools, generates the inputs, times
# every case several times, alternating with the standard command it is measured against, and prints
# the median wall times, their ratio, the peak resident memory and PASS or MISS for every target.
#
# Usage: bench/run.sh [BUILD_DIR]          (default: build-bench beside the sources)
# Environment: RUNS (timed runs per command, default 7), SIZE_MB (size of the large charts, default
# 100), SMALL_COUNT (number of small charts, default 2000), CASES (which cases, default "1 2 3 4 5"),
# BENCH_TMP (where the inputs and outputs go, default $TMPDIR or /tmp; needs about 1 GB).
set -euo pipefail

src="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$src/build-bench}"
runs="${RUNS:-7}"
size_mb="${SIZE_MB:-100}"
small_count="${SMALL_COUNT:-2000}"
cases="${CASES:-1 2 3 4 5}"
utf8_locale="C.UTF-8"

echo "building Release in $build ..."
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSCRATCHIFY_BENCH=ON -DSCRATCHIFY_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target scratchify gen_chart bench_time >/dev/null
exe="$build/app/scratchify"
gen="$build/bench/gen_chart"
timer="$build/bench/bench_time"

work="$(mktemp -d "${BENCH_TMP:-${TMPDIR:-/tmp}}/scratchify-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/times" "$work/in"

# time_cmd NAME LOCALE STDOUT COMMAND...: one timed run, its "seconds KiB" appended to times/NAME.
time_cmd() {
  local name="$1" locale="$2" out="$3"
  shift 3
  if ! LC_ALL="$locale" "$timer" --stdout "$out" -- "$@" >>"$work/times/$name"; then
    echo "run failed: LC_ALL=$locale $*" >&2
    exit 1
  fi
}

# Everything a run leaves behind, removed between runs so that every run writes new files.
clean() { rm -rf "$work"/out.* "$work"/in/sara_*.bme "$work"/small/sara_*.bme "$work"/small-copy; }

median() { sort -g "$work/times/$1" | awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'; }
peak_kib() { sort -g -k2 "$work/times/$1" | tail -1 | awk '{ print $2 }'; }
file_bytes() { stat -c %s "$1"; }
ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
le() { awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b) ? 1 : 0 }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }

rows=()
# row CASE TARGET SCRATCHIFY OTHER MEASURED LIMIT VERDICT
row() { rows+=("$(printf '%-34s %-36s %11s %11s %11s %10s  %s' "$@")"); }
verdict() { [[ "$1" == 1 ]] && echo PASS || echo MISS; }

# run_rounds ROUND: one round (every command of a case once, in turn) as a warm-up whose times are
# dropped, then RUNS timed rounds, so that each command alternates with its comparison.
run_rounds() {
  local fn="$1"
  clean
  "$fn" warmup
  rm -f "$work"/times/warmup.*
  for ((r = 0; r < runs; ++r)); do "$fn" timed; done
  clean
}
prefix() { [[ "$1" == warmup ]] && echo warmup. || echo; }

# time_row CASE NAME OTHER_NAME OTHER_LABEL FACTOR: the row for "scratchify's median <= FACTOR x the
# other's"; with FACTOR "-" a row for reference only.
time_row() {
  local s o r
  s="$(median "$2")"
  o="$(median "$3")"
  r="$(ratio "$s" "$o")"
  if [[ "$5" == - ]]; then
    row "$1" "ratio to $4 (reference)" "$(ms "$s")" "$(ms "$o")" "$r" "-" "-"
  else
    row "$1" "time <= $5 x $4" "$(ms "$s")" "$(ms "$o")" "$r" "$5" "$(verdict "$(le "$r" "$5")")"
  fi
}

large="$work/in/keys.bms"
nokeys="$work/in/nokeys.bms"
size=$((size_mb * 1024 * 1024))

printf 'machine: %s cores (nproc), %s; %s\n' "$(nproc)" "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')" \
  "$(df -T "$work" | awk 'NR == 2 { print "files on " $2 }')"
printf 'runs per command: %s (median of each), inputs in %s\n' "$runs" "$work"

# ---- 1 and 2: the key-heavy chart in the UTF-8 locale and in the C locale -------------------------
# dd with 128 KiB blocks reads and writes the file in pieces of the size the program uses, converting
# nothing: what no conversion can go below.
keys_round() {
  local p locale
  p="$(prefix "$1")"
  for locale in "$utf8_locale" C; do
    clean
    time_cmd "${p}s.$locale" "$locale" /dev/null "$exe" "$large"
    time_cmd "${p}iconv.$locale" "$locale" "$work/out.iconv" iconv -f UTF-8 -t UTF-8 "$large"
    time_cmd "${p}cat.$locale" "$locale" "$work/out.cat" cat "$large"
  done
  time_cmd "${p}dd.keys" C /dev/null dd if="$large" of="$work/out.dd" bs=128K status=none
}
keys_case() {
  local n="$1" label="$2" locale="$3" peak input
  time_row "$n $label" "s.$locale" "iconv.$locale" "iconv -f UTF-8 -t UTF-8" 0.5
  time_row "$n $label" "s.$locale" "cat.$locale" "cat" 5
  time_row "$n $label" "s.$locale" "dd.keys" "dd bs=128K" -
  peak="$(peak_kib "s.$locale")"
  input=$(($(file_bytes "$large") / 1024))
  row "$n $label" "peak memory <= input size" "$(mib "$peak")" "$(mib "$input")" "-" "-" "$(verdict "$(le "$peak" "$input")")"
}
if [[ " $cases " == *" 1 "* || " $cases " == *" 2 "* ]]; then
  "$gen" --size "$size" "$large"
  run_rounds keys_round
  [[ " $cases " == *" 1 "* ]] && keys_case 1 "key-heavy ${size_mb} MB, $utf8_locale" "$utf8_locale"
  [[ " $cases " == *" 2 "* ]] && keys_case 2 "key-heavy ${size_mb} MB, C" C
  rm -f "$large"
fi

# ---- 3: no key-lane lines, so nothing is kept ---------------------------------------------------
nokeys_round() {
  local p
  p="$(prefix "$1")"
  clean
  time_cmd "${p}s.nokeys" "$utf8_locale" /dev/null "$exe" "$nokeys"
  time_cmd "${p}iconv.nokeys" "$utf8_locale" "$work/out.iconv" iconv -f UTF-8 -t UTF-8 "$nokeys"
  time_cmd "${p}cat.nokeys" "$utf8_locale" "$work/out.cat" cat "$nokeys"
  time_cmd "${p}dd.nokeys" C /dev/null dd if="$nokeys" of="$work/out.dd" bs=128K status=none
}
if [[ " $cases " == *" 3 "* ]]; then
  "$gen" --size "$size" --no-keys "$nokeys"
  run_rounds nokeys_round
  label="3 no key lanes ${size_mb} MB, $utf8_locale"
  time_row "$label" s.nokeys iconv.nokeys "iconv -f UTF-8 -t UTF-8" 0.5
  time_row "$label" s.nokeys cat.nokeys cat 5
  time_row "$label" s.nokeys dd.nokeys "dd bs=128K" -
  peak="$(peak_kib s.nokeys)"
  row "$label" "peak memory < 16 MiB" "$(mib "$peak")" "-" "-" "16.0 MiB" "$(verdict "$(le "$peak" 16383)")"
  rm -f "$nokeys"
fi

# ---- 4: bars of rhythms 997 and 991, 988,027 slots each once merged -------------------------------
path_bars=(1 10 50)
path_round() {
  local p bars
  p="$(prefix "$1")"
  for bars in "${path_bars[@]}"; do
    clean
    time_cmd "${p}s.path$bars" "$utf8_locale" /dev/null "$exe" "$work/in/path$bars.bms"
    time_cmd "${p}cat.path$bars" "$utf8_locale" "$work/out.cat" cat "$work/in/same$bars.bme"
  done
}
if [[ " $cases " == *" 4 "* ]]; then
  for bars in "${path_bars[@]}"; do
    "$gen" --pathological "$bars" "$work/in/path$bars.bms"
    LC_ALL="$utf8_locale" "$exe" "$work/in/path$bars.bms"
    # A file as large as the output, for cat to copy.
    mv "$work/in/sara_path$bars.bme" "$work/in/same$bars.bme"
  done
  run_rounds path_round
  declare -A per_byte
  for bars in "${path_bars[@]}"; do
    out_bytes="$(file_bytes "$work/in/same$bars.bme")"
    label="4 997 x 991, $bars bar$([[ $bars == 1 ]] || echo s) ($(mib $((out_bytes / 1024))) out)"
    time_row "$label" "s.path$bars" "cat.path$bars" "cat of as large a file" 3
    per_byte[$bars]="$(awk -v s="$(median "s.path$bars")" -v b="$out_bytes" 'BEGIN { printf "%.3f", s * 1e9 / b }')"
  done
  first="${path_bars[1]}"
  last="${path_bars[2]}"
  growth="$(ratio "${per_byte[$last]}" "${per_byte[$first]}")"
  row "4 997 x 991, $first to $last bars" "linear: ns per output byte, ratio <= 1.5" "${per_byte[$last]} ns" \
    "${per_byte[$first]} ns" "$growth" "1.5" "$(verdict "$(le "$growth" 1.5)")"
fi

# ---- 5: many small charts in one invocation -------------------------------------------------------
small_round() {
  local p
  p="$(prefix "$1")"
  clean
  time_cmd "${p}s.small" "$utf8_locale" /dev/null "$exe" "${small_files[@]}"
  mkdir -p "$work/small-copy"
  time_cmd "${p}cp.small" "$utf8_locale" /dev/null cp "${small_files[@]}" "$work/small-copy/"
}
if [[ " $cases " == *" 5 "* ]]; then
  mkdir -p "$work/small"
  "$gen" --small "$small_count" 30000 "$work/small"
  small_files=("$work"/small/chart_*.bms)
  run_rounds small_round
  time_row "5 $small_count charts of 30 KB, $utf8_locale" s.small cp.small cp 2
fi

echo
printf '%-34s %-36s %11s %11s %11s %10s  %s\n' "case" "target" "scratchify" "other" "measured" "limit" "result"
printf '%s\n' "${rows[@]}"

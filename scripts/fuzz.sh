#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang in a build directory of their own and
# runs each for a given time.
#   scripts/fuzz.sh [seconds per harness, default 60] [harness ...]   (default: all of them)
# Harnesses: srt_roundtrip ssa_to_srt filter_parser time_parsing encoding_roundtrip settings_file
#   webvtt_read ttml_read sbv_read lrc_read bcc_read microdvd_read sami_read.
# New inputs that widen the coverage collect in <build>/corpus/<harness>; an input that breaks
# a property or crashes is written to <build>/crashes/ and the script exits non-zero. Copy such
# an input, once fixed, to fuzz/regressions/<harness>/ so every test run replays it.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${CUEMILL_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
SECONDS_EACH="${1:-60}"
shift || true
HARNESSES=("$@")
if ((${#HARNESSES[@]} == 0)); then
  HARNESSES=(srt_roundtrip ssa_to_srt filter_parser time_parsing encoding_roundtrip settings_file
    webvtt_read ttml_read sbv_read lrc_read bcc_read microdvd_read sami_read)
fi

"$ROOT/scripts/install-deps.sh" fuzz
LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCUEMILL_FUZZ=ON "${LAUNCHER[@]}" >/dev/null
cmake --build "$BUILD_DIR" --parallel 2 --target "${HARNESSES[@]/#/fuzz_}"

failed=()
for harness in "${HARNESSES[@]}"; do
  corpus="$BUILD_DIR/corpus/$harness"
  mkdir -p "$corpus" "$BUILD_DIR/crashes"
  seeds=()
  for dir in "$ROOT/fuzz/corpus/$harness" "$ROOT/fuzz/regressions/$harness"; do
    [[ -d "$dir" ]] && seeds+=("$dir")
  done
  echo "== $harness: ${SECONDS_EACH}s"
  # The first folder receives the new inputs; the kept ones are only read.
  if ! "$BUILD_DIR/fuzz/fuzz_$harness" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
      -max_len=8192 -print_final_stats=1 -artifact_prefix="$BUILD_DIR/crashes/$harness-" \
      "$corpus" "${seeds[@]}" 2>"$BUILD_DIR/$harness.log"; then
    failed+=("$harness")
  fi
  grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb)|ERROR|property broken" "$BUILD_DIR/$harness.log" || true
done

if ((${#failed[@]} > 0)); then
  echo "Failed: ${failed[*]} (inputs in $BUILD_DIR/crashes, logs in $BUILD_DIR/<harness>.log)" >&2
  exit 1
fi

#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and the address and undefined
# behaviour sanitizers into build-fuzz/ (or $BUILD_DIR), then runs each one for
# FUZZ_SECONDS seconds (default 60). Not part of the test suite or CI.
#
# Each target grows its corpus in <build>/corpus/<target>/, starting from the
# committed seeds (the picture fixtures for the picture loader) and the inputs
# that once failed; a failing input is written to <build>/artifacts/<target>/.
# Exits nonzero when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
build_dir="${BUILD_DIR:-build-fuzz}"

cmake -S . -B "$build_dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORTANE_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build_dir" -j"${BUILD_JOBS:-$(nproc)}" --target fuzz_number_text fuzz_picture_load

status=0
run() {
  local target=$1 max_len=$2
  shift 2
  local corpus="$build_dir/corpus/$target" artifacts="$build_dir/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  local inputs=()
  for folder in "$@"; do
    if [ -d "$folder" ]; then inputs+=("$folder"); fi
  done
  echo "== $target: $seconds s"
  if ! "$build_dir/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -timeout=20 -artifact_prefix="$artifacts" -print_final_stats=1 "$corpus" "${inputs[@]}"; then
    echo "== $target failed; input in $artifacts"
    status=1
  fi
}

run fuzz_number_text 256 fuzz/seeds/number_text fuzz/regressions/number_text
run fuzz_picture_load 65536 tests/corpus/fixtures fuzz/regressions/picture_load
exit $status

#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a while, seeded from the
# committed corpus. Usage: tools/fuzz.sh [seconds per target] [target ...]
# Further libFuzzer flags go in WORDMILL_FUZZ_FLAGS, e.g. "-max_len=512": the
# players and settings targets run about twice as fast on short inputs.
# A finding stops its target and leaves crash-* files in build-fuzz/findings.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
seconds="${1:-60}"
shift || true
targets=("$@")
read -r -a extra_flags <<<"${WORDMILL_FUZZ_FLAGS:-}"
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_dictionary fuzz_players fuzz_gamefile fuzz_settings fuzz_values
  fuzz_mistakes fuzz_reviews fuzz_import_text fuzz_import_kvtml fuzz_import_dictd)

if ! command -v clang++-14 >/dev/null || ! dpkg-query -W libclang-rt-14-dev >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y clang-14 libclang-rt-14-dev
fi
"$root/scripts/setup.sh" >/dev/null

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DWORDMILL_FUZZ=ON -DWORDMILL_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

mkdir -p "$build/findings"
# A small quarantine and short allocation stacks keep memory flat over a long
# run and about double the speed. For a finding's full report, run the target
# on its crash file with ASAN_OPTIONS= (the defaults).
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=4}"
status=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  seeds="$root/tests/fuzz/corpus/$target"
  log="$build/$target.log"
  if ! "$build/tests/fuzz/$target" "$corpus" "$seeds" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$build/findings/$target-" -timeout=10 -rss_limit_mb=4096 ${extra_flags[@]+"${extra_flags[@]}"} >"$log" 2>&1; then
    echo "$target: FINDING (see $log and $build/findings)"
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  edges=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
  echo "$target: $runs executions in ${seconds}s, $edges edges covered"
done
exit $status

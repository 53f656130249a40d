#!/usr/bin/env bash
# Runs each fuzz target for a while: tests/fuzz/run.sh BUILD_DIR SECONDS [WORKERS] [TARGET...]
# Seeds come from assets/, tests/data and the committed regression cases in
# tests/fuzz/corpus/TARGET; what the run learns stays in BUILD_DIR/fuzz-corpus. A finding stops
# the run with a non-zero exit, its input in BUILD_DIR/fuzz-findings (docs/reliability.md says
# what to do with it).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
workers="${3:-1}"
shift $(( $# >= 3 ? 3 : 2 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(map_fuzzer scene_fuzzer input_fuzzer store_fuzzer)

seeds() {
  case "$1" in
    map_fuzzer) echo "$root/assets/levels $root/tests/data/tilemap/levels" ;;
    scene_fuzzer) echo "$root/assets/scenes $root/assets/resources/Prefabs $root/tests/data/tilemap/scenes" ;;
    input_fuzzer) [ -d "$root/assets/levels/solutions" ] && echo "$root/assets/levels/solutions" || true ;;
    store_fuzzer) ;;
  esac
}

failed=0
passed=0
for target in "${targets[@]}"; do
  exe="$build/tests/fuzz/$target"
  [ -x "$exe" ] || { echo "fuzz: no $exe (cmake --preset fuzz && cmake --build --preset fuzz)"; exit 2; }
  work="$build/fuzz-corpus/$target"
  findings="$build/fuzz-findings"
  mkdir -p "$work" "$findings"
  mode=()
  [ "$workers" -gt 1 ] && mode=(-fork="$workers")
  # Regression cases live in git, which keeps no empty folder: a target without any has none.
  corpora=("$work")
  committed="$root/tests/fuzz/corpus/${target%_fuzzer}"
  [ -d "$committed" ] && corpora+=("$committed")
  echo "fuzz: $target for ${seconds}s with $workers worker(s)"
  # shellcheck disable=SC2046
  if ! (cd "$work" && nice -n 10 "$exe" "${mode[@]}" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
      -print_final_stats=1 -artifact_prefix="$findings/$target-" \
      "${corpora[@]}" $(seeds "$target") \
      >"$build/fuzz-$target.log" 2>&1); then
    echo "fuzz: $target found a fault; its log: $build/fuzz-$target.log"
    grep -E "^==[0-9]+==ERROR|runtime error|SUMMARY|Test unit written" "$build/fuzz-$target.log" | head -n 8 || true
    failed=$((failed + 1))
  else
    grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$build/fuzz-$target.log" | tail -n 2 || true
    passed=$((passed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# Runs each fuzz target for a while: tests/fuzz/run.sh BUILD_DIR SECONDS [WORKERS] [TARGET...]
# Seeds come from assets/, tests/data and the committed regression cases in
# tests/fuzz/corpus/TARGET; what the run learns stays in BUILD_DIR/fuzz-corpus. A finding stops
# the run with a non-zero exit, its input in BUILD_DIR/fuzz-findings (docs/reliability.md says
# what to do with it).
#
# FUZZ_TIMEOUT (30) is the CPU time one input may take. libFuzzer times inputs on the wall
# clock, so its limit is that times the machine's pace (load per core, at least 1); an input
# that still passes it is run again alone and is a finding only if it takes FUZZ_TIMEOUT of CPU.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
workers="${3:-1}"
shift $(( $# >= 3 ? 3 : 2 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(map_fuzzer scene_fuzzer input_fuzzer store_fuzzer)
cpu_limit="${FUZZ_TIMEOUT:-30}"

seeds() {
  case "$1" in
    map_fuzzer) echo "$root/assets/levels $root/tests/data/tilemap/levels" ;;
    scene_fuzzer) echo "$root/assets/scenes $root/assets/resources/Prefabs $root/tests/data/tilemap/scenes" ;;
    input_fuzzer) [ -d "$root/assets/levels/solutions" ] && echo "$root/assets/levels/solutions" || true ;;
    store_fuzzer) ;;
  esac
}

# How many times longer than alone an input takes now: the load per core, rounded up.
pace() {
  awk -v load="$(cut -d' ' -f1 /proc/loadavg)" -v cores="$(getconf _NPROCESSORS_ONLN)" \
    'BEGIN { p = load / cores; p = (p > int(p)) ? int(p) + 1 : int(p); print (p < 1 ? 1 : p) }'
}

# The input a run's log says timed out, if that is how it ended.
timed_out_input() {
  grep -q "ERROR: libFuzzer: timeout after" "$1" || return 0
  sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$1" | tail -n 1
}

# Seconds of CPU (user + system) the input takes run alone; a real hang is stopped a little
# past the limit by the CPU-time ulimit, and so reads as over it.
cpu_seconds() {
  local TIMEFORMAT='%U %S'
  { time (ulimit -t "$((cpu_limit + 5))"; "$1" -timeout=0 -artifact_prefix="$3/rerun-" "$2" >/dev/null 2>&1 || true); } 2>&1 |
    awk '{ print $1 + $2 }'
}

# One target for the whole of `seconds`: a timeout that is only the machine's load, not the
# input's work, is set aside in BUILD_DIR/fuzz-starved and the fuzzing goes on.
fuzz_target() {
  local target="$1" exe="$build/tests/fuzz/$1" log="$build/fuzz-$1.log" round="$build/fuzz-$1.round.log"
  local work="$build/fuzz-corpus/$target" findings="$build/fuzz-findings" starved="$build/fuzz-starved"
  mkdir -p "$work" "$findings" "$starved"
  local mode=()
  [ "$workers" -gt 1 ] && mode=(-fork="$workers")
  # Regression cases live in git, which keeps no empty folder: a target without any has none.
  local corpora=("$work") committed="$root/tests/fuzz/corpus/${target%_fuzzer}"
  [ -d "$committed" ] && corpora+=("$committed")
  local limit=$((cpu_limit * $(pace)))
  echo "fuzz: $target for ${seconds}s with $workers worker(s), ${limit}s of wall time per input"
  : >"$log"
  local started=$SECONDS left input used
  while left=$((seconds - (SECONDS - started))); [ "$left" -gt 0 ]; do
    # shellcheck disable=SC2046
    if (cd "$work" && nice -n 10 "$exe" "${mode[@]}" -max_total_time="$left" -timeout="$limit" -rss_limit_mb=2560 \
        -print_final_stats=1 -artifact_prefix="$findings/$target-" \
        "${corpora[@]}" $(seeds "$target") \
        >"$round" 2>&1); then
      cat "$round" >>"$log"
      return 0
    fi
    cat "$round" >>"$log"
    input="$(timed_out_input "$round")"
    [ -n "$input" ] && [ -f "$input" ] || return 1
    used="$(cpu_seconds "$exe" "$input" "$starved")"
    awk -v used="$used" -v limit="$cpu_limit" 'BEGIN { exit !(used < limit) }' || return 1
    echo "fuzz: $target: an input ran past ${limit}s on this busy machine but takes ${used}s of CPU alone;" \
      "set aside in $starved, fuzzing on"
    mv "$input" "$starved/"
  done
}

failed=0
passed=0
for target in "${targets[@]}"; do
  exe="$build/tests/fuzz/$target"
  [ -x "$exe" ] || { echo "fuzz: no $exe (cmake --preset fuzz && cmake --build --preset fuzz)"; exit 2; }
  log="$build/fuzz-$target.log"
  if ! fuzz_target "$target"; then
    echo "fuzz: $target found a fault; its log: $log"
    grep -E "^==[0-9]+==ERROR|ERROR: libFuzzer|runtime error|SUMMARY|Test unit written" "$log" | head -n 8 || true
    failed=$((failed + 1))
  else
    grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$log" | tail -n 2 || true
    passed=$((passed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

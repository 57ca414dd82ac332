#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, clang) and runs each for SECONDS (default 60), two at
# a time, starting from the seeds in tests/fuzz/corpus/<target>/. New inputs go to a scratch corpus,
# so the repository's seeds stay as they are. Fails when any target finds a crash; the input that
# crashed is kept in the current folder as crash-<target>-*.
# A single allocation over 256 MB counts as a failure: no input of ours may ask for that much (the
# seeds hold a picture whose chunk length once did).
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(particle_plist png scenario settings_store)
bash "$root/scripts/setup.sh"
(cd "$root" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$(pwd)

run_one() {
  local name=$1
  mkdir -p "$work/$name"
  if "$root/build/fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=256 -max_len=65536 \
      -artifact_prefix="$out/crash-$name-" -print_final_stats=1 \
      "$work/$name" "$root/tests/fuzz/corpus/$name" >"$work/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -E '^stat::number_of_executed_units' "$work/$name.log" | awk '{print $2}') runs in ${seconds} s, no failure"
  else
    echo "fuzz $name: FAILED"
    tail -60 "$work/$name.log"
    return 1
  fi
}
export -f run_one
export root work out seconds
printf '%s\n' "${targets[@]}" | xargs -P 2 -I{} bash -c 'run_one {}'

#!/usr/bin/env bash
# Builds the release preset and prints the benchmark table: the renderer against a hand-written GL
# batch, the canvas erase against a hand-written loop, the engine's own per-frame costs, start-up and
# the peak memory of a headless walk through the screens. Once with every core, once pinned to two.
# Usage: scripts/bench.sh [repetitions]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
reps="${1:-5}"
cmake --preset release >/dev/null
cmake --build --preset release -j4 --target benchmarks quillmere >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

bench=build/release/tools/bench/benchmarks
filter='VsHand|EngineCpu|ActionFrame|DrawOrder'
args=(--benchmark_filter="$filter" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true
      --benchmark_min_time=0.3 --benchmark_format=json)
"$bench" "${args[@]}" >"$out/all.json" 2>/dev/null
taskset -c 0,1 "$bench" "${args[@]}" >"$out/two.json" 2>/dev/null
python3 tools/bench/bench_table.py "$out/all.json" "all $(nproc) threads" "$out/two.json" "taskset -c 0,1"

# Start-up: process start to the end of the first frame (the run then exits, which the time includes),
# and to the title screen's first frame (after the loading screen's own 3.2 s of frames, run as fast
# as they draw). Peak resident memory of the walk through the screens.
game=$PWD/build/release/quillmere
printf 'frames 1\n' >"$out/first.txt"
printf 'wait 3.2\nframes 1\nexpect scene Main_Screen\n' >"$out/title.txt"
measure() { # script, runs: prints "median min max" wall seconds and the largest peak RSS in MB
    local times=() rss=0
    for _ in $(seq "$2"); do
        local line
        line=$( (cd "$out" && /usr/bin/time -f '%e %M' "$game" --headless --script "$1" 2>&1 >/dev/null) | tail -1)
        times+=("${line% *}")
        local kb=${line#* }
        ((kb > rss)) && rss=$kb
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v rss="$rss" '{t[NR]=$1} END {printf "median %.2f s  min %.2f  max %.2f  (%d runs)  peak RSS %d MB\n", t[int((NR+1)/2)], t[1], t[NR], NR, rss/1024}'
}
echo
echo "start to first frame:           $(measure "$out/first.txt" "$reps")"
echo "start to the title screen:      $(measure "$out/title.txt" "$reps")"
echo "headless walk (navigation.txt): $(measure "$PWD/tests/scenarios/navigation.txt" 1)"

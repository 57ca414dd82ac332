#!/usr/bin/env bash
# Builds the release preset and prints the benchmark table: every screen at its busiest moment (the
# engine's own time per frame with the null renderer and with GL, the whole frame on software GL, its
# full-screen layers, the pixels it blends and peak memory), the renderer against two hand-written GL
# batches (the plain one and a lean one of indexed, tint-free quads), the canvas erase
# against a hand-written loop, the engine's own per-frame costs, start-up and the peak memory of a
# headless walk through the screens, and the tree and scheduler operations at 1k, 10k and 100k elements
# (cost per element), and the worst frame of each scene change along a walk through the screens.
# Once with every core, once pinned to two, where the frame goals of the strokes, the title and the
# popups are checked.
# Usage: scripts/bench.sh [repetitions]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
reps="${1:-5}"
cmake --preset release >/dev/null
cmake --build --preset release -j4 --target benchmarks quillmere >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

bench=build/release/tools/bench/benchmarks
# The screens with the null renderer run in a process of their own, so their peak memory holds no GL.
engine_filter='BM_ScreenEngine|BM_ScreenGone|BM_SceneChangeEngine'
filter='BM_ScreenGl|VsHand|EngineCpu|ActionFrame|DrawOrder|Scale/|BM_SceneChangeGl'
args=(--benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true
      --benchmark_min_time=0.3 --benchmark_format=json)
# The screens on GL once more with llvmpipe rasterising inside the GL calls (no rasteriser threads
# take the cores from the game thread while the engine works): the engine's share is then the frame's
# time outside those calls without others' waiting in it.
# Pinned to two cores, llvmpipe gets two rasteriser threads, the nearest here to a phone's budget.
run() { # label prefix, rasteriser threads (empty: llvmpipe's own choice), then the command's own prefix
    local name=$1 threads=$2
    shift 2
    env ${threads:+LP_NUM_THREADS=$threads} "$@" "$bench" --benchmark_filter="$engine_filter" "${args[@]}" >"$out/$name-engine.json" 2>/dev/null
    env ${threads:+LP_NUM_THREADS=$threads} "$@" "$bench" --benchmark_filter="$filter" "${args[@]}" >"$out/$name.json" 2>/dev/null
    LP_NUM_THREADS=0 "$@" "$bench" --benchmark_filter='BM_ScreenGl|BM_SceneChangeGl' "${args[@]}" >"$out/$name-serial.json" 2>/dev/null
}
run all ""
run two 2 taskset -c 0,1
python3 tools/bench/bench_table.py "$out/all-engine.json,$out/all.json,$out/all-serial.json" "all $(nproc) threads" \
    "$out/two-engine.json,$out/two.json,$out/two-serial.json" "taskset -c 0,1, LP_NUM_THREADS=2"

# Start-up: process start to the end of the first frame (visited, as headless runs do, then the run
# exits, which the time includes); to the first frame drawn on software GL and saved as a picture; and
# to the title screen's first frame, saved the same way. The loading screen shows for 3.1 s of game
# time by design: headless frames run as fast as they go, so a window would show the title that much
# later. Peak resident memory of the walk through the screens.
game=$PWD/build/release/quillmere
printf 'frames 1\n' >"$out/first.txt"
printf 'frames 1\nscreenshot first.png\n' >"$out/drawn.txt"
printf 'wait 3.1\nexpect scene Main_Screen\nscreenshot title.png\n' >"$out/title.txt"
measure() { # script, runs: wall seconds (median, min, max), CPU seconds (median) and the largest peak RSS
    local walls=() cpus=() rss=0
    for _ in $(seq "$2"); do
        local line wall user system kb
        line=$( (cd "$out" && /usr/bin/time -f '%e %U %S %M' "$game" --headless --script "$1" 2>&1 >/dev/null) | tail -1)
        read -r wall user system kb <<<"$line"
        walls+=("$wall")
        cpus+=("$(awk -v u="$user" -v s="$system" 'BEGIN {print u + s}')")
        ((kb > rss)) && rss=$kb
    done
    local cpu
    cpu=$(printf '%s\n' "${cpus[@]}" | sort -n | awk '{t[NR]=$1} END {print t[int((NR+1)/2)]}')
    printf '%s\n' "${walls[@]}" | sort -n | awk -v rss="$rss" -v cpu="$cpu" '{t[NR]=$1} END {printf "wall median %.2f s (min %.2f, max %.2f, %d runs), CPU median %.2f s, peak RSS %d MB\n", t[int((NR+1)/2)], t[1], t[NR], NR, cpu, rss/1024}'
}
echo
echo "start to first frame:           $(measure "$out/first.txt" "$reps")"
echo "start to first frame drawn:     $(measure "$out/drawn.txt" "$reps")"
echo "start to the title screen:      $(measure "$out/title.txt" "$reps") (add the loading screen's designed 3.1 s for a window)"
echo "headless walk (navigation.txt): $(measure "$PWD/tests/scenarios/navigation.txt" 1)"

#!/usr/bin/env python3
"""Prints the benchmark table from Google Benchmark JSON files given as `file[,file...] label` pairs:
per screen (BM_ScreenEngine/<class>, BM_ScreenGl/<class>) one row of the figures that matter, then
every other benchmark with the mean, spread (standard deviation) and range over its repetitions of
its time and of each counter. A file whose name ends in "-serial.json" holds a run with the software
rasteriser working on the game thread (LP_NUM_THREADS=0): its screens are read as BM_ScreenGlSerial,
its scene changes as BM_SceneChangeGlSerial."""
import json
import os
import statistics
import sys


def runs(paths):
    context, by_name, errors = {}, {}, []
    for path in paths.split(","):
        with open(path) as f:
            data = json.load(f)
        context = data["context"]
        serial = os.path.basename(path).endswith("-serial.json")
        for b in data["benchmarks"]:
            if serial:
                b["run_name"] = b["run_name"].replace("BM_ScreenGl/", "BM_ScreenGlSerial/").replace(
                    "BM_SceneChangeGl/", "BM_SceneChangeGlSerial/")
            if b.get("error_occurred"):
                errors.append(f"{b['run_name']}: {b.get('error_message', 'skipped')}")
                continue
            if b.get("run_type") != "iteration":
                continue
            by_name.setdefault(b["run_name"], []).append(b)
    return context, by_name, sorted(set(errors))


def spread(values, digits, scale=1.0):
    values = [v * scale for v in values]
    mean = statistics.fmean(values)
    sd = statistics.stdev(values) if len(values) > 1 else 0.0
    return f"{mean:.{digits}f} ± {sd:.{digits}f} ({min(values):.{digits}f}–{max(values):.{digits}f})"


def cell(values, digits):
    mean = statistics.fmean(values)
    # Per-item figures arrive in seconds: shown in nanoseconds.
    if 0 < abs(mean) < 1e-5:
        return spread(values, digits, 1e9) + " ns"
    return spread(values, digits)


def screens(by_name):
    """Rows keyed by screen class: its null-renderer and GL runs."""
    table = {}
    for name, reps in by_name.items():
        kind, _, rest = name.partition("/")
        if kind in ("BM_ScreenEngine", "BM_ScreenGl", "BM_ScreenGlSerial"):
            table.setdefault(rest.split("/")[0], {})[kind] = reps
    return table


def field(reps, key):
    return [r[key] for r in reps if key in r]


def print_screens(table):
    print("\nper screen at its busiest, per frame (mean ± sd (min–max) over the repetitions):")
    print("  engine CPU, null renderer: the game thread's CPU time, µs")
    print("  engine with GL: the frame's wall time outside GL/EGL calls, µs; serial: llvmpipe rasterising")
    print("    inside those calls (LP_NUM_THREADS=0), threads: its rasteriser threads sharing the cores")
    print("  whole frame on software GL (its threads), finished, ms | blended pixels a frame (screen and")
    print("    render targets), thousands | full-screen layers")
    print("  peak RSS MB: null renderer (a process without GL) / with GL (its own buffers are the difference)")
    head = ["screen", "engine CPU null µs", "engine GL serial µs", "engine GL threads µs", "whole GL frame ms",
            "blended kpx", "layers", "peak RSS MB"]
    print("| " + " | ".join(head) + " |")
    print("|" + " --- |" * len(head))
    for screen in sorted(table):
        row = table[screen]
        null, gl, serial = (row.get(k, []) for k in ("BM_ScreenEngine", "BM_ScreenGl", "BM_ScreenGlSerial"))
        parts = [screen]
        parts.append(spread(field(null, "engine_cpu_ms"), 1, 1e3) if null else "-")
        parts.append(spread(field(serial, "engine_ms"), 1, 1e3) if serial else "-")
        parts.append(spread(field(gl, "engine_ms"), 1, 1e3) if gl else "-")
        parts.append(spread(field(gl, "frame_ms"), 2) if gl else "-")
        blended = field(gl, "blended_px")
        parts.append(spread(blended, 0, 1e-3) if blended else "-")
        layers = field(null or gl, "fullScreenLayers")
        parts.append(f"{max(layers):.0f}" if layers else "-")
        peak_null = max(field(null, "peak_rss_mb"), default=0.0)
        peak_gl = max(field(gl, "peak_rss_mb"), default=0.0)
        parts.append(f"{peak_null:.0f} / {peak_gl:.0f}")
        print("| " + " | ".join(parts) + " |")


# Whole-frame goals on two cores: the strokes (grooming drag, dress-up painting) and the title with its
# overlays and every popup.
FRAME_GOALS = {"Make_NEW_Beard": 16.7, "Dressup_Boy": 16.7, "Main_Screen": 12.0, "WebPoster": 12.0,
               "moregame": 12.0, "GameOverPopup": 12.0, "WhellGameOverPopup": 12.0, "settingpenal": 12.0}


def print_goals(table):
    print("\nframe goals (whole GL frame, mean and max of the repetitions; blended pixels a frame):")
    for screen, goal in FRAME_GOALS.items():
        gl = table.get(screen, {}).get("BM_ScreenGl", [])
        if not gl:
            print(f"  {screen}: not measured")
            continue
        frames = field(gl, "frame_ms")
        blended = statistics.fmean(field(gl, "blended_px") or [0.0])
        mean = statistics.fmean(frames)
        verdict = "met" if mean < goal else "NOT met"
        print(f"  {screen:20} {mean:6.2f} ms (max {max(frames):6.2f}) < {goal} ms: {verdict}; "
              f"{blended / 1e3:.0f} k blended px")


SKIP = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
        "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
        "aggregate_name", "aggregate_unit", "items_per_second", "drawCalls"}

for paths, label in zip(sys.argv[1::2], sys.argv[2::2]):
    context, by_name, errors = runs(paths)
    print(f"\n{label}: {context.get('num_cpus')} CPUs listed, {context.get('date')}")
    table = screens(by_name)
    if table:
        print_screens(table)
        if "taskset" in label:
            print_goals(table)
    print(f"\n{'benchmark':44} {'reps':>4}  {'time ms (mean ± sd, min–max)':34}  counters")
    for name, reps in sorted(by_name.items()):
        if name.startswith("BM_Screen"):
            continue
        unit = reps[0]["time_unit"]
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[unit]
        times = [r["real_time"] * scale for r in reps]
        counters = [k for k in reps[0] if k not in SKIP and isinstance(reps[0][k], (int, float))]
        extra = "; ".join(f"{k} {cell([r[k] for r in reps], 3)}" for k in counters)
        # The scale rows: the cost of one element, to compare across sizes.
        if "Scale/" in name and "items_per_second" in reps[0]:
            extra = f"per element {spread([1e9 / r['items_per_second'] for r in reps], 1)} ns"
        print(f"{name:44} {len(reps):>4}  {cell(times, 3):34}  {extra}")
    for error in errors:
        print(f"skipped: {error}")

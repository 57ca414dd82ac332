#!/usr/bin/env python3
"""Prints one table from Google Benchmark JSON files: per benchmark, the mean, spread (standard
deviation) and range over the repetitions of its time and of each counter."""
import json
import statistics
import sys


def runs(path):
    with open(path) as f:
        data = json.load(f)
    by_name = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        by_name.setdefault(b["run_name"], []).append(b)
    return data["context"], by_name


def cell(values, digits):
    mean = statistics.fmean(values)
    spread = statistics.stdev(values) if len(values) > 1 else 0.0
    # Per-item figures arrive in seconds: shown in nanoseconds.
    if 0 < abs(mean) < 1e-5:
        values, mean, spread, suffix = [v * 1e9 for v in values], mean * 1e9, spread * 1e9, " ns"
    else:
        suffix = ""
    return f"{mean:.{digits}f} ± {spread:.{digits}f} ({min(values):.{digits}f}–{max(values):.{digits}f}){suffix}"


SKIP = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
        "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
        "aggregate_name", "aggregate_unit", "items_per_second", "drawCalls"}

for path, label in zip(sys.argv[1::2], sys.argv[2::2]):
    context, by_name = runs(path)
    print(f"\n{label}: {context.get('num_cpus')} CPUs listed, {context.get('date')}")
    print(f"{'benchmark':44} {'reps':>4}  {'time ms (mean ± sd, min–max)':34}  counters")
    for name, reps in sorted(by_name.items()):
        unit = reps[0]["time_unit"]
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[unit]
        times = [r["real_time"] * scale for r in reps]
        counters = [k for k in reps[0] if k not in SKIP and isinstance(reps[0][k], (int, float))]
        extra = "; ".join(f"{k} {cell([r[k] for r in reps], 3)}" for k in counters)
        print(f"{name:44} {len(reps):>4}  {cell(times, 3):34}  {extra}")

#!/usr/bin/env python3
"""The frame-cost table of docs/benchmarks.md from one run.

    python3 bench/figures.py [--runs N] [--before OLD_BUILD] [BUILD]

BUILD (default build/release) and OLD_BUILD are release build folders, each with
tk_bench, tk_bare_sdl, tk_startup_bench and tapkitchen built. Every figure is
measured N times (default 10), the old build and the new taking turns, and
printed as min / median / max of the rounds. A ratio is taken within one round,
its two sides measured in the same process or one right after the other.
The window figures need xvfb-run, xdotool and bc (bench/window-cpu.sh).
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DRAWING = "^BM_(EngineFrame|EngineFramePlaying|BareFrame|EngineFramePaying|EngineFrameBurst|BurstFloor|FullFrameCopy|BuildKitchenScene)(/|$)"


def drawing(build):
    """The drawing and building benchmarks once: median time (µs) and counters by name."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([f"{build}/tk_bench", f"--benchmark_filter={DRAWING}", f"--benchmark_out={out.name}",
                        "--benchmark_out_format=json"], check=True, stdout=subprocess.DEVNULL)
        report = json.load(open(out.name))
    found = {}
    for b in report["benchmarks"]:
        if b.get("aggregate_name", "median") != "median":
            continue
        name = re.sub(r"/(repeats|iterations):\d+", "", b["run_name"])
        scale = {"ns": 1e-3, "us": 1, "ms": 1e3}[b["time_unit"]]
        found[name] = dict(b, time=b["real_time"] * scale)
    return found


def startup(build):
    """Start to first frame and peak memory against the bare program, one run of each."""
    text = subprocess.run([f"{build}/tk_startup_bench", "--runs", "1"], check=True, capture_output=True, text=True).stdout
    ratio = re.search(r"ratio\s+([\d.]+)x\s+([\d.]+)x", text)
    return float(ratio.group(1)), float(ratio.group(2))


def autoplay(build):
    start = time.monotonic()
    subprocess.run([f"{build}/tapkitchen", "autoplay", "--all-restaurants"], check=True, stdout=subprocess.DEVNULL)
    return time.monotonic() - start


def window(build):
    """Cores in the window: {mode: (min, median, max)} over the script's ten runs each."""
    text = subprocess.run([f"{HERE}/window-cpu.sh", f"{build}/tapkitchen"], check=True, capture_output=True,
                          text=True).stdout
    return {m: tuple(float(v) for v in vs) for m, *vs in
            re.findall(r"(\w+)\s+min ([\d.]+)\s+median ([\d.]+)\s+max ([\d.]+)", text)}


def rounds(builds, runs):
    """Every per-round figure of each build: {build: {figure: [values]}}."""
    figures = {b: {} for b in builds}

    def add(build, name, value):
        figures[build].setdefault(name, []).append(value)

    for r in range(runs):
        for build in builds:
            print(f"round {r + 1} of {runs}: {build}", file=sys.stderr)
            d = drawing(build)
            t = {name: v["time"] for name, v in d.items()}
            for arg, kitchen in (("0", "BreakFast"), ("1", "Broast")):
                frame = t.get(f"BM_EngineFrame/{arg}")
                if frame is None:
                    continue
                add(build, f"{kitchen} frame (µs)", frame)
                add(build, f"{kitchen} frame ÷ bare", frame / t[f"BM_BareFrame/{arg}"])
                if "BM_FullFrameCopy" in t:
                    add(build, f"{kitchen} frame ÷ memory copy", frame / t["BM_FullFrameCopy"])
            for arg, drawn in (("1", "drawn as they walk in"), ("0", "first drawn once they wait")):
                paying = d.get(f"BM_EngineFramePaying/{arg}")
                if paying and "BM_EngineFrame/1" in t:
                    add(build, f"three paying ({drawn}): worst ÷ Broast frame", paying["worst"] / t["BM_EngineFrame/1"])
            playing = d.get("BM_EngineFramePlaying", {})
            if "textures/frame" in playing:
                add(build, "textures made a frame in play", playing["textures/frame"])
            if "BM_EngineFrameBurst/768" in t:
                add(build, "768 burst pieces ÷ none", t["BM_EngineFrameBurst/768"] / t["BM_EngineFrameBurst/0"])
            if "BM_BurstFloor" in t:
                add(build, "floor: (none + 768 plain copies) ÷ none",
                    (t["BM_EngineFrameBurst/0"] + t["BM_BurstFloor"]) / t["BM_EngineFrameBurst/0"])
            if "BM_BuildKitchenScene" in t:
                add(build, "building a kitchen (µs)", t["BM_BuildKitchenScene"])
            time_ratio, memory_ratio = startup(build)
            add(build, "start to first frame ÷ bare", time_ratio)
            add(build, "peak memory ÷ bare", memory_ratio)
            add(build, "autoplay --all-restaurants (s)", autoplay(build))
    return figures


def spread(values, digits):
    if not values:
        return "—"
    return " / ".join(f"{v:.{digits}f}" for v in (min(values), statistics.median(values), max(values)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default="build/release")
    parser.add_argument("--before")
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    builds = ([os.path.abspath(args.before)] if args.before else []) + [os.path.abspath(args.build)]
    figures = rounds(builds, args.runs)
    cores = {b: window(b) for b in builds}
    names = list(dict.fromkeys(n for b in builds for n in figures[b]))
    print("| figure | " + " | ".join(builds) + " |")
    print("|---" * (len(builds) + 1) + "|")
    for name in names:
        digits = 1 if "(µs)" in name else 2 if "(s)" in name or "memory copy" in name or "÷ none" in name else 3
        print(f"| {name} | " + " | ".join(spread(figures[b].get(name, []), digits) for b in builds) + " |")
    for mode in ("menu", "level", "away"):
        print(f"| window cores: {mode} | " + " | ".join(
            " / ".join(f"{v:.3f}" for v in cores[b][mode]) if mode in cores[b] else "—" for b in builds) + " |")


if __name__ == "__main__":
    main()

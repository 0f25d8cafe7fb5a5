#!/usr/bin/env python3
"""Runs the benchmarks behind docs/performance.md and writes its table.

Each figure is the median of several repetitions, with the lowest and highest beside it,
taken once on every core of the machine and once on two (taskset -c 0,1, the stand-in for
a two-core phone). Drawing runs with Mesa's software rasteriser on two threads
(LP_NUM_THREADS=2) and SDL's offscreen driver.

  scripts/performance-table.py [--build build/rel] [--before OTHER_BUILD] [--reps 3] [--out docs/performance.md]
                               [--save RUNS.json] [--load RUNS.json] [--load-before RUNS.json]

--save keeps every repetition's Google Benchmark JSON, so the same table can be written
again (--load) without running anything; --load-before takes the 'before' column from
such a file. Nothing in the table is typed by hand.
"""

import argparse
import datetime
import json
import os
import statistics
import subprocess
import sys

# (area, what, binary, benchmark filter, figure, unit, goal, higher is better)
# The figure is a counter's name, "time" (the benchmark's own time per iteration) or
# "speed" (real time over the frame's time, from "time").
ROWS = [
    ("Simulation", "City frame, the city's own crowd (headless)", "bench/weapons/gx_weapons_bench",
     "BM_CityWithRifle/0/", "time", "ms", 0.2, False),
    ("Simulation", "City frame at wanted 5, 20 people fleeing (headless)", "bench/population/gx_population_bench",
     "BM_CityWithPeople/1/", "time", "ms", 0.5, False),
    ("Simulation", "Headless speed, the city's own crowd", "bench/weapons/gx_weapons_bench",
     "BM_CityWithRifle/0/", "speed", "x real time", 100.0, True),
    ("Drawing", "City at the start, 1280x720, high, shadows: frames a second", "bench/citydraw/gx_citydraw_bench",
     "CityDrawn/fought:0/quality:8/shadows:1", "fps", "fps", 30.0, True),
    ("Drawing", "City at the start: draw calls", "bench/citydraw/gx_citydraw_bench",
     "CityDrawn/fought:0/quality:8/shadows:1", "draw_calls", "calls", 150.0, False),
    ("Drawing", "City at the start: triangles", "bench/citydraw/gx_citydraw_bench",
     "CityDrawn/fought:0/quality:8/shadows:1", "triangles", "k", None, False),
    ("Drawing", "City at the start: CPU time of every thread, the rasteriser's included, a frame", "bench/citydraw/gx_citydraw_bench",
     "CityDrawn/fought:0/quality:8/shadows:1", "all_threads_ms", "ms", None, False),
    ("Drawing", "City after a wanted-5 fight: frames a second", "bench/citydraw/gx_citydraw_bench",
     "CityDrawn/fought:1/quality:8/shadows:1", "fps", "fps", 30.0, True),
    ("Drawing", "City after a wanted-5 fight: draw calls", "bench/citydraw/gx_citydraw_bench",
     "CityDrawn/fought:1/quality:8/shadows:1", "draw_calls", "calls", 150.0, False),
    ("Memory", "Windowed game at the start (resident)", "bench/citydraw/gx_citydraw_bench",
     "CityDrawn/fought:0/quality:8/shadows:1", "rss_mb", "MB", 300.0, False),
    ("Memory", "Windowed game after a wanted-5 fight (resident)", "bench/citydraw/gx_citydraw_bench",
     "CityDrawn/fought:1/quality:8/shadows:1", "rss_mb", "MB", 300.0, False),
    ("Transforms", "200 people and 40 cars (2,280 parts) written back on two steps, then drawn",
     "bench/core/gx_core_bench", "BM_BodyTreesWrittenBackAndDrawn/people:200", "time", "us", None, False),
    ("Visibility", "3,000 renderers against three cameras, still", "bench/render/gx_render_bench",
     "NullVisibility/moving:0", "time", "us", None, False),
    ("Physics", "Street step, 300 props awake after a blast", "bench/physics/gx_physics_bench",
     "BM_StreetStepPropsAwake", "step_ms", "ms", 1.5, False),
    ("Physics", "Street step, everything at rest", "bench/physics/gx_physics_bench",
     "BM_StreetStepAtRest", "step_ms", "ms", None, False),
    ("Physics", "Forty parked cars, one step", "bench/vehicle/gx_vehicle_bench",
     "FortyCarsParked", "time", "ms", None, False),
    ("Skeletons", "Switching skeletons off and on, per person, 20 people", "bench/physics/gx_physics_bench",
     "BM_CrowdSkeletonsSwitchedOffAndOn/people:20", "per_person", "us", None, False),
    ("Skeletons", "Switching skeletons off and on, per person, 200 people", "bench/physics/gx_physics_bench",
     "BM_CrowdSkeletonsSwitchedOffAndOn/people:200", "per_person", "us", None, False),
]

FRAME_MS = 1000.0 / 60.0
UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}


def run(build, binary, flt, reps, cores):
    path = os.path.join(build, binary)
    if not os.path.exists(path):
        return None
    cmd = [path, "--benchmark_filter=^" + flt, "--benchmark_repetitions=%d" % reps,
           "--benchmark_format=json", "--benchmark_report_aggregates_only=false"]
    if cores == 2:
        cmd = ["taskset", "-c", "0,1"] + cmd
    env = dict(os.environ, LP_NUM_THREADS="2", SDL_VIDEODRIVER="offscreen")
    out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=1800)
    try:
        data = json.loads(out.stdout)
    except json.JSONDecodeError:
        sys.stderr.write("no figures from %s: %s\n" % (" ".join(cmd), out.stderr[-400:]))
        return None
    return [b for b in data.get("benchmarks", []) if b.get("run_type") == "iteration"]


def figure(b, name, unit):
    ms = b["real_time"] * UNIT_MS[b.get("time_unit", "ns")]
    if name == "time":
        return ms / UNIT_MS[unit]
    if name == "speed":
        return FRAME_MS / ms
    if name == "per_person":
        people = float(b["name"].split("people:")[1].split("/")[0])
        return ms * 1000.0 / people
    if name == "triangles":
        return b[name] / 1000.0
    return b[name]


def summary(values):
    if not values:
        return None
    return statistics.median(values), min(values), max(values)


def fmt(s):
    if s is None:
        return "—"
    med, lo, hi = s
    digits = 2 if med < 10 else 1 if med < 100 else 0
    return "%.*f (%.*f–%.*f)" % (digits, med, digits, lo, digits, hi)


def verdict(goal, higher, s):
    if goal is None or s is None:
        return ""
    ok = s[0] >= goal if higher else s[0] <= goal
    return "met" if ok else "not met"


def collect(build, reps, configs=(15, 2)):
    """Every row's benchmark runs, keyed "binary|filter|cores", each run as Google Benchmark wrote it."""
    runs = {}
    for _, _, binary, flt, _, _, _, _ in ROWS:
        for cores in configs:
            key = "%s|%s|%d" % (binary, flt, cores)
            if key not in runs:
                sys.stderr.write("%s on %d cores...\n" % (flt, cores))
                runs[key] = run(build, binary, flt, reps, cores)
    return runs


def figures(runs, configs=(15, 2)):
    results = {}
    for _, what, binary, flt, name, unit, _, _ in ROWS:
        for cores in configs:
            found = runs.get("%s|%s|%d" % (binary, flt, cores))
            values = [figure(b, name, unit) for b in found if name in ("time", "speed", "per_person") or name in b] if found else []
            results[(what, cores)] = summary(values)
    return results


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build/rel")
    ap.add_argument("--before", help="a build of the earlier code, for a 'before' column (two cores)")
    ap.add_argument("--reps", type=int, default=3)
    ap.add_argument("--out", default="docs/performance.md")
    ap.add_argument("--save", help="write every run's benchmark JSON here")
    ap.add_argument("--load", help="take the runs from a file --save wrote instead of running")
    ap.add_argument("--load-before", help="take the 'before' column from a file --save wrote")
    a = ap.parse_args()

    if a.load:
        with open(a.load) as f:
            saved = json.load(f)
        runs, taken, cpus, reps = saved["runs"], saved["taken"], saved["cpus"], saved["reps"]
        load = saved.get("load")
    else:
        # The machine is shared: how busy it was says how far to trust the wall clock.
        load = [os.getloadavg()[0]]
        runs = collect(a.build, a.reps)
        load.append(os.getloadavg()[0])
        taken = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
        cpus, reps = os.cpu_count(), a.reps
    if a.save:
        with open(a.save, "w") as f:
            json.dump({"taken": taken, "cpus": cpus, "reps": reps, "load": load, "runs": runs}, f, indent=1)
    now = figures(runs)
    before = None
    if a.load_before:
        with open(a.load_before) as f:
            before = figures(json.load(f)["runs"], (2,))
    elif a.before:
        before = figures(collect(a.before, a.reps, (2,)), (2,))
    lines = []
    lines.append("| area | figure | goal | 15 cores | 2 cores | %sverdict (2 cores) |" % ("before, 2 cores | " if before else ""))
    lines.append("|---|---|---|---|---|%s---|" % ("---|" if before else ""))
    for area, what, _, _, _, unit, goal, higher in ROWS:
        g = "—" if goal is None else ("≥ " if higher else "≤ ") + ("%g" % goal) + " " + unit
        cells = [area, what + " (" + unit + ")", g, fmt(now[(what, 15)]), fmt(now[(what, 2)])]
        if before:
            cells.append(fmt(before[(what, 2)]))
        cells.append(verdict(goal, higher, now[(what, 2)]))
        lines.append("| " + " | ".join(cells) + " |")
    table = "\n".join(lines)

    with open(a.out) as f:
        doc = f.read()
    start, end = "<!-- table:start -->", "<!-- table:end -->"
    stamp = "Taken %s on this machine, %d cores, with %d repetitions of each benchmark (median, then lowest–highest)." % (
        taken, cpus, reps)
    if load:
        stamp += " Load average %.0f at the start of the run and %.0f at its end." % (load[0], load[1])
    body = doc[: doc.index(start) + len(start)] + "\n" + stamp + "\n\n" + table + "\n" + doc[doc.index(end):]
    with open(a.out, "w") as f:
        f.write(body)
    print(table)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""One line per figure for scripts/bench.

  bench_report.py gbench NAME JSON STDOUT
      Google Benchmark results: each run of the JSON file (--benchmark_out), then the lines
      the benchmark printed itself (its own summary, e.g. ratios), without the console table.
  bench_report.py game LABEL TIMEOUT -- COMMAND...
      A run of the game: the lines it prints that start with "bench: ", then its wall time
      and peak memory.
  bench_report.py verdicts LINES
      The frame goals from the lines printed above, each as a ratio to a reference measured
      in the same run, so that a loaded machine moves both sides alike.
"""
import json
import re
import resource
import subprocess
import sys
import time

ANSI = re.compile(r"\x1b\[[0-9;]*m")


def si(value):
    """3 significant digits with an SI prefix, as the console reporter shows counters."""
    if value == 0:
        return "0"
    for factor, prefix in ((1e9, "G"), (1e6, "M"), (1e3, "k"), (1, ""), (1e-3, "m"), (1e-6, "u"), (1e-9, "n")):
        if abs(value) >= factor:
            return f"{value / factor:.3g}{prefix}"
    return f"{value:.3g}"


RUN_FIELDS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type",
              "repetitions", "repetition_index", "threads", "iterations", "real_time", "cpu_time",
              "time_unit", "label", "aggregate_name", "aggregate_unit", "error_occurred",
              "error_message", "big_o", "rms"}


def gbench(name, json_path, stdout_path):
    try:
        with open(json_path) as f:
            runs = json.load(f).get("benchmarks", [])
    except (OSError, ValueError) as e:
        print(f"{name}: no results ({e})")
        return 1
    width = max((len(r["name"]) for r in runs), default=0)
    for run in runs:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "mean":
            continue
        if run.get("error_occurred"):
            print(f"{name}  {run['name']:<{width}}  ERROR {run.get('error_message', '')}")
            continue
        real = "/real_time" in run["name"]
        value = run["real_time"] if real else run["cpu_time"]
        line = f"{name}  {run['name']:<{width}}  {value:9.4g} {run['time_unit']} {'real' if real else 'cpu'}"
        counters = [f"{k}={si(v)}" for k, v in run.items() if k not in RUN_FIELDS and isinstance(v, (int, float))]
        if counters:
            line += "  " + " ".join(counters)
        if run.get("label"):
            line += f"  ({run['label']})"
        print(line)

    # What the benchmark printed beyond the console table is its own summary.
    names = tuple(r["name"] for r in runs)
    with open(stdout_path, errors="replace") as f:
        for raw in f:
            text = ANSI.sub("", raw).rstrip()
            if not text or set(text) == {"-"} or text.startswith("Benchmark ") or text.startswith(names):
                continue
            print(f"{name}  {text}")
    return 0


def game(label, timeout, command):
    start = time.monotonic()
    try:
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              errors="replace", timeout=timeout)
    except subprocess.TimeoutExpired:
        print(f"game {label}: did not finish within {timeout:g} s")
        return 1
    wall = time.monotonic() - start
    if done.returncode == 2:
        said = [line for line in (done.stderr + done.stdout).splitlines() if line.strip()]
        print(f"game {label}: not supported by this knockout yet ({said[0] if said else 'exit 2'})")
        return 0
    figures = [line[len("bench: "):] for line in done.stdout.splitlines() if line.startswith("bench: ")]
    # The soak's closing line holds its own figures: memory after match 500 and at the end, rate.
    figures += [line for line in done.stdout.splitlines() if line.startswith("soak: ")]
    peak_mib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
    for figure in figures:
        print(f"game {label}  {figure}")
    status = "" if done.returncode == 0 else f"  EXIT {done.returncode}"
    note = "" if figures else "  (no figures reported yet)"
    print(f"game {label}  wall {wall:.2f} s  peak rss {peak_mib:.0f} MiB{status}{note}")
    return 0 if done.returncode == 0 else 1


def verdicts(lines):
    """The frame goals, each as a ratio to its reference from the same run (at most 1 meets it)."""
    floor = redlight_median = redlight_mean = None
    modes = {}  # label -> figures
    for line in lines:
        m = re.match(r"bench_physics_nav\s+BM_BareFloorFrame/avoidance:0\s+([\d.]+) us", line)
        if m:
            floor = float(m.group(1))
        m = re.match(r"bench_red_light_frame\s+BM_RedLightFrame\S*\s+([\d.]+) us .*median_us=([\d.]+)", line)
        if m:
            redlight_mean, redlight_median = float(m.group(1)), float(m.group(2))
        m = re.match(r"game (mode-\d+)(-window)?\s+(rendered_)?frame_us median (\d+) p99 (\d+)(?: mean (\d+))?", line)
        if m:
            key = "window" if m.group(2) else "headless"
            mean = int(m.group(6)) if m.group(6) else None
            modes.setdefault(m.group(1), {})[key] = (int(m.group(4)), int(m.group(5)), mean)
        m = re.match(r"game (mode-\d+|gl-probe)(-window)?\s+peak_rss_mib (\d+)", line)
        if m:
            modes.setdefault(m.group(1), {})["window_mib" if m.group(2) or m.group(1) == "gl-probe" else "mib"] = int(m.group(3))
        m = re.match(r"game gl-probe\s+rendered_frame_us median (\d+) p99 (\d+)", line)
        if m:
            modes.setdefault("gl-probe", {})["window"] = (int(m.group(1)), int(m.group(2)), None)
        m = re.match(r"game (mode-\d+)\s+speed (\d+) ", line)
        if m:
            modes.setdefault(m.group(1), {})["speed"] = int(m.group(2))
    probe = modes.pop("gl-probe", {})
    out = []
    if floor and redlight_median:
        out.append(f"red light frame median / bare floor: {redlight_median:.1f} / {floor:.1f} us = {redlight_median / floor:.2f}x")
        out.append(f"red light frame mean / bare floor: {redlight_mean:.1f} / {floor:.1f} us = {redlight_mean / floor:.2f}x")
    red = modes.get("mode-2", {}).get("headless")
    glass = modes.get("mode-3", {}).get("headless")
    if red and glass and red[0]:
        out.append(f"glass bridge median / red light median: {glass[0]} / {red[0]} us = {glass[0] / red[0]:.2f}x")
    for label in sorted(modes, key=lambda k: int(k.split("-")[1])):
        f = modes[label]
        if "headless" in f and f["headless"][0] >= 10:
            median, _, mean = f["headless"]
            if mean is None and f.get("speed"):  # an older run: the mean from the speed line
                mean = round(16667 / f["speed"])
            if mean is None:
                continue
            out.append(f"{label} mean / (1.5 x median): {mean} / {1.5 * median:.0f} us = {mean / (1.5 * median):.2f}x")
        if "speed" in f:
            out.append(f"{label} 1000x real time / speed: 1000 / {f['speed']} = {1000 / f['speed']:.2f}x")
        if "window" in f:
            out.append(f"{label} rendered p99 / 8.3 ms: {f['window'][1] / 1000:.1f} / 8.3 ms = {f['window'][1] / 8300:.2f}x")
            if "window" in probe and probe["window"][0]:
                median, pm = f["window"][0], probe["window"][0]
                out.append(f"{label} rendered median / bare GL probe's: {median / 1000:.1f} / {pm / 1000:.1f} ms = {median / pm:.2f}x")
        if "window_mib" in f and "window_mib" in probe:
            budget = probe["window_mib"] + 30
            out.append(f"{label} window peak memory / (bare GL probe + 30 MiB): {f['window_mib']} / {budget} MiB = {f['window_mib'] / budget:.2f}x")
    for text in out:
        print(f"goal  {text}")
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "verdicts":
        with open(argv[2], errors="replace") as f:
            return verdicts(f.read().splitlines())
    if len(argv) == 5 and argv[1] == "gbench":
        return gbench(argv[2], argv[3], argv[4])
    if len(argv) > 5 and argv[1] == "game" and argv[4] == "--":
        return game(argv[2], float(argv[3]), argv[5:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))

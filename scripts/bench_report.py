#!/usr/bin/env python3
"""One line per figure for scripts/bench.

  bench_report.py gbench NAME JSON STDOUT
      Google Benchmark results: each run of the JSON file (--benchmark_out), then the lines
      the benchmark printed itself (its own summary, e.g. ratios), without the console table.
  bench_report.py game LABEL TIMEOUT -- COMMAND...
      A run of the game: the lines it prints that start with "bench: ", then its wall time
      and peak memory.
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


def main(argv):
    if len(argv) == 5 and argv[1] == "gbench":
        return gbench(argv[2], argv[3], argv[4])
    if len(argv) > 5 and argv[1] == "game" and argv[4] == "--":
        return game(argv[2], float(argv[3]), argv[5:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))

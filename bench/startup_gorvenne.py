#!/usr/bin/env python3
"""Start-up of GorvenneSindrel against a bare Qt Widgets program that shows one
frameless window: time until the window is shown, and peak memory. A second
baseline, the same window with one line of text, shows what text alone costs.

    bench/startup_gorvenne.py [--runs N] [--build DIR]

Runs inside a private X session (scripts/x-session.sh; it starts one itself
when there is no display), taking the programs in turn so all see the same machine
load, and prints medians and the ratios of ours to each baseline.
Build first: scripts/build.sh release.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAMS = {
    "GorvenneSindrel": "start_gorvenne",
    "bare Qt window": "start_qt_frameless",
    "window + label": "start_qt_label",
}


def run_once(path):
    """Seconds until the program reports its window shown, and its peak RSS in KiB."""
    start = time.monotonic()
    child = subprocess.Popen([path], stdout=subprocess.PIPE)
    line = child.stdout.readline()
    shown = time.monotonic() - start
    _, status, usage = os.wait4(child.pid, 0)
    child.stdout.close()
    child.returncode = os.waitstatus_to_exitcode(status)
    if line.strip() != b"shown" or child.returncode != 0:
        raise RuntimeError(f"{path} did not report its window ({line!r}, exit {child.returncode})")
    return shown, usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=31)
    parser.add_argument("--build", default=os.path.join(TOP, "build"))
    args = parser.parse_args()

    if not os.environ.get("DISPLAY"):
        os.execv(os.path.join(TOP, "scripts", "x-session.sh"),
                 ["x-session.sh", sys.executable, *sys.argv])

    paths = {name: os.path.join(args.build, "bench", exe) for name, exe in PROGRAMS.items()}
    times = {name: [] for name in PROGRAMS}
    memory = {name: [] for name in PROGRAMS}
    for name in PROGRAMS:  # warm the caches once, not counted
        run_once(paths[name])
    for i in range(args.runs):
        order = list(PROGRAMS)[i % len(PROGRAMS):] + list(PROGRAMS)[:i % len(PROGRAMS)]
        for name in order:
            shown, rss = run_once(paths[name])
            times[name].append(shown)
            memory[name].append(rss)

    ours, *baselines = list(PROGRAMS)
    print(f"{args.runs} runs each, alternating; medians (min-max)")
    for name in PROGRAMS:
        t, m = times[name], memory[name]
        print(f"  {name:16} shown after {statistics.median(t) * 1000:7.1f} ms "
              f"({min(t) * 1000:.1f}-{max(t) * 1000:.1f}), "
              f"peak memory {statistics.median(m) / 1024:6.1f} MiB "
              f"({min(m) / 1024:.1f}-{max(m) / 1024:.1f})")
    for base in baselines:
        time_ratio = statistics.median(times[ours]) / statistics.median(times[base])
        memory_ratio = statistics.median(memory[ours]) / statistics.median(memory[base])
        print(f"  {ours} / {base}: time {time_ratio:.3f}, memory {memory_ratio:.3f}")
    print("  target: at most 1.15 on both against the bare window")

if __name__ == "__main__":
    main()

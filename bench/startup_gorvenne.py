#!/usr/bin/env python3
"""Start-up figures of the chart viewer: time until the selector is shown and
peak memory, against a bare Qt Widgets program showing one frameless window.
A second baseline, that window with one label, shows what text alone costs
(font database, FreeType, HarfBuzz).

Takes the programs in turn so all see the same machine load, and prints
medians and the ratios of ours to each baseline (target: at most 1.05 on time
and memory against the window with one label: the selector pays for its text,
and for little else). Starts its own private X session when there is no
display. Build first: scripts/build.sh release.

    bench/startup_gorvenne.py [build folder] [runs]
"""
import os
import statistics
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from startup import measure  # noqa: E402  the launcher's runner, same report line

PROGRAMS = {
    "GorvenneSindrel": "start_gorvenne",
    "bare Qt window": "start_qt_frameless",
    "window + label": "start_qt_label",
}


def main():
    if not os.environ.get("DISPLAY"):
        os.execv(os.path.join(HERE, "..", "scripts", "x-session.sh"),
                 ["x-session.sh", sys.executable, *sys.argv])
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build"))
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 31
    paths = {name: [os.path.join(build, "bench", exe)] for name, exe in PROGRAMS.items()}
    workdir = tempfile.mkdtemp(prefix="qf-startup-")
    times = {name: [] for name in PROGRAMS}
    memory = {name: [] for name in PROGRAMS}
    cpu = {name: [] for name in PROGRAMS}
    for path in paths.values():  # one warm-up each: disk cache, font cache
        measure(path, workdir)
    names = list(PROGRAMS)
    for i in range(runs):
        for name in names[i % len(names):] + names[:i % len(names)]:
            ms, kb, cpu_ms = measure(paths[name], workdir)
            times[name].append(ms)
            memory[name].append(kb)
            cpu[name].append(cpu_ms)

    print(f"start-up until the window is shown, {runs} runs each (medians)")
    for name in PROGRAMS:
        t, m, c = times[name], memory[name], cpu[name]
        print(f"  {name:16s} time {statistics.median(t):7.1f} ms ({min(t):.1f}-{max(t):.1f})"
              f"   peak memory {statistics.median(m) / 1024:5.1f} MiB"
              f"   CPU {statistics.median(c):6.1f} ms")
    ours, *baselines = names
    for base in baselines:
        time_ratio = statistics.median(times[ours]) / statistics.median(times[base])
        memory_ratio = statistics.median(memory[ours]) / statistics.median(memory[base])
        cpu_ratio = statistics.median(cpu[ours]) / statistics.median(cpu[base])
        print(f"  {ours} / {base}: time {time_ratio:.3f}   peak memory {memory_ratio:.3f}"
              f"   CPU {cpu_ratio:.3f}")
    print("  target: at most 1.05 on time and memory against the window with one label")
    return 0


if __name__ == "__main__":
    sys.exit(main())

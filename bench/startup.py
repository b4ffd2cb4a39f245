#!/usr/bin/env python3
"""Start-up figures of the launcher against a bare Qt tray program.

Runs inside a private X session with a notification area and alternates the two
programs, each started many times: time from just before the start until the
program is idle with its icon shown, and its peak resident memory. Prints the
medians and the launcher-to-bare ratios (target: at most 1.15 on both), then
the time a second start of a running launcher takes to hand over and end.

    scripts/x-session.sh python3 bench/startup.py [build folder] [runs]
"""
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time


def cpu_of_children():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def measure(program, workdir):
    cpu_before = cpu_of_children()
    start = time.monotonic_ns()
    out = subprocess.run(program, capture_output=True, text=True, cwd=workdir, timeout=60)
    cpu_ms = (cpu_of_children() - cpu_before) * 1000
    fields = dict(x.split("=") for line in out.stdout.splitlines() if line.startswith("ready_ns=")
                  for x in line.split())
    if not fields:
        raise RuntimeError(f"{program} reported nothing: {out.stderr.strip()}")
    return (int(fields["ready_ns"]) - start) / 1e6, int(fields["peak_kb"]), cpu_ms


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "build"))
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    icon = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "launcher", "resources",
                        "quillfare.png")
    programs = {
        "bare Qt tray program": [os.path.join(build, "bench", "start_bare_tray"), icon],
        "Quillfare": [os.path.join(build, "bench", "start_quillfare")],
    }
    workdir = tempfile.mkdtemp(prefix="qf-startup-")
    results = {name: ([], [], []) for name in programs}
    for name, program in programs.items():  # one warm-up each: disk cache, font cache
        measure(program, workdir)
    for _ in range(runs):
        for name, program in programs.items():
            ms, kb, cpu = measure(program, workdir)
            results[name][0].append(ms)
            results[name][1].append(kb)
            results[name][2].append(cpu)
            time.sleep(0.2)  # let the notification area settle

    print(f"start-up to idle with the tray icon shown, {runs} runs each (medians)")
    print("  (CPU is the processor time the whole run used; on a busy machine it varies less"
          " than the time)")
    medians = {}
    for name, (times, peaks, cpus) in results.items():
        medians[name] = (statistics.median(times), statistics.median(peaks), statistics.median(cpus))
        print(f"  {name:22s} time {medians[name][0]:7.1f} ms   peak memory {medians[name][1] / 1024:6.1f} MiB"
              f"   CPU {medians[name][2]:6.1f} ms   (time range {min(times):.1f}-{max(times):.1f} ms)")
    base, ours = medians["bare Qt tray program"], medians["Quillfare"]
    print(f"  ratio Quillfare / bare: time {ours[0] / base[0]:.3f}   peak memory {ours[1] / base[1]:.3f}"
          f"   CPU {ours[2] / base[2]:.3f}   (target at most 1.15 on time and memory)")

    # A second start of a running copy: from its start until it has handed over
    # (the window shown) and ended.
    running = subprocess.Popen([os.path.join(build, "launcher", "Quillfare")], cwd=workdir)
    try:
        time.sleep(3)  # up, with its icon
        seconds = []
        for _ in range(runs):
            start = time.monotonic_ns()
            done = subprocess.run([os.path.join(build, "launcher", "Quillfare")], cwd=workdir,
                                  timeout=60)
            seconds.append((time.monotonic_ns() - start) / 1e6)
            if done.returncode != 0:
                raise RuntimeError(f"a second start ended with {done.returncode}")
            time.sleep(0.2)
        print(f"  second start of a running copy, to its end: {statistics.median(seconds):7.1f} ms"
              f"   ({statistics.median(seconds) / base[0]:.2f} of the bare program's start)")
    finally:
        running.terminate()
        running.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())

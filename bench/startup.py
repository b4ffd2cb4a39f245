#!/usr/bin/env python3
"""Start-up figures of the launcher against a bare Qt tray program with a
one-item menu, under both kinds of notification area:

- xembed: the XEmbed tray of the private X session (trayer);
- sni: a StatusNotifierItem watcher and host on the session's private bus
  (Debian's status-notifier-watcher and gtk-sni-tray-standalone, the host
  that reads an item's whole menu as soon as it registers).

Each program is started many times, taking turns (the first of each round
going round). For every start: the time until its icon is in place
(painted in the XEmbed tray, or registered with the watcher), and, 3 s after
the start, its peak resident memory and the processor time all its threads
used so far (which includes whatever the host asked of it). Prints the medians
and the launcher-to-bare ratios (target: at most 1.10 on all three), the same
figures 7 s after the start (fewer runs), once the launcher has prepared its
window's first showing (5 s after its start), then,
under xembed, the time a second start of a running launcher takes to hand
over and end.

With --against (one or more times), the launcher of another build folder (the
code before a change) takes its turns in the same rounds, and its figures and the ratios of
this build's launcher to it are printed too.

    scripts/x-session.sh python3 bench/startup.py [build folder] [runs] [xembed|sni|both]
        [--against other build folder]

The sni mode installs its two Debian packages first (scripts/deps.sh --bench).
"""
import glob
import os
import resource
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.join(HERE, "..")
WINDOW_S = 3.0  # the first seconds whose processor time is counted
SETTLED_S = 7.0  # past the launcher's preparing its window (5 s after its start)
SETTLED_RUNS = 5


def cpu_ms(pid):
    """Processor time of every thread of `pid` so far, from the scheduler (ns)."""
    total = 0
    for stat in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(stat) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that just ended
    return total / 1e6


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def cpu_of_children():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def measure(program, workdir):
    """For a program that ends by itself once ready (a window's program):
    (time to ready in ms, peak memory in kB, processor time of its whole run in ms)."""
    cpu_before = cpu_of_children()
    start = time.monotonic_ns()
    out = subprocess.run(program, capture_output=True, text=True, cwd=workdir, timeout=60)
    cpu = (cpu_of_children() - cpu_before) * 1000
    fields = dict(x.split("=") for line in out.stdout.splitlines() if line.startswith("ready_ns=")
                  for x in line.split())
    if not fields:
        raise RuntimeError(f"{program} reported nothing: {out.stderr.strip()}")
    return (int(fields["ready_ns"]) - start) / 1e6, int(fields["peak_kb"]), cpu


def measure_tray(program, workdir, window_s=WINDOW_S):
    """For a tray program, which runs on: stopped `window_s` after its start."""
    start = time.monotonic_ns()
    child = subprocess.Popen(program, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, cwd=workdir)
    try:
        ready_ns = None
        buffer = b""
        deadline = time.monotonic() + 20
        while ready_ns is None and time.monotonic() < deadline:
            readable, _, _ = select.select([child.stdout], [], [], 0.5)
            if readable:
                chunk = os.read(child.stdout.fileno(), 4096)
                if not chunk:
                    break
                buffer += chunk
                for line in buffer.decode().splitlines():
                    if line.startswith("ready_ns="):
                        ready_ns = int(line.split()[0].split("=")[1])
        if ready_ns is None:
            raise RuntimeError(f"{program[0]}: its icon never came into place")
        rest = start / 1e9 + window_s - time.monotonic()
        if rest > 0:
            time.sleep(rest)
        if child.poll() is not None:
            raise RuntimeError(f"{program[0]} ended early")
        return (ready_ns - start) / 1e6, peak_kb(child.pid), cpu_ms(child.pid)
    finally:
        child.terminate()
        child.wait(timeout=10)


class SniHost:
    """A private StatusNotifierItem watcher and host on the session's bus."""

    def __init__(self):
        subprocess.run([os.path.join(TOP, "scripts", "deps.sh"), "--bench"], check=True)
        self.processes = [subprocess.Popen(["status-notifier-watcher"], stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)]
        self.wait_for("the watcher", "org.kde.StatusNotifierWatcher", None)
        self.processes.append(subprocess.Popen(["gtk-sni-tray-standalone", "--bottom"],
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.wait_for("the host", "org.kde.StatusNotifierWatcher", "IsStatusNotifierHostRegistered")

    @staticmethod
    def wait_for(what, service, host_property):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if host_property is None:
                call = ["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                        "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner", service]
            else:
                call = ["gdbus", "call", "--session", "--dest", service, "--object-path",
                        "/StatusNotifierWatcher", "--method", "org.freedesktop.DBus.Properties.Get",
                        service, host_property]
            answer = subprocess.run(call, capture_output=True, text=True).stdout
            if "true" in answer:
                return
            time.sleep(0.1)  # setting up, not measured
        raise RuntimeError(f"{what} did not come up")

    def stop(self):
        for process in reversed(self.processes):
            process.terminate()
            process.wait(timeout=10)


def run_mode(mode, programs, runs, workdir):
    host = SniHost() if mode == "sni" else None
    try:
        results = {name: ([], [], []) for name in programs}
        for program in programs.values():  # one warm-up each: disk cache, font cache
            measure_tray(program, workdir)
        names = list(programs)
        for i in range(runs):
            for name in names[i % len(names):] + names[:i % len(names)]:
                for values, value in zip(results[name], measure_tray(programs[name], workdir)):
                    values.append(value)
                time.sleep(0.2)  # let the notification area settle
        # Later on, once the launcher has prepared its window's first showing.
        settled = {name: ([], []) for name in programs}
        for i in range(SETTLED_RUNS):
            for name in names[i % len(names):] + names[:i % len(names)]:
                _, kb, cpu = measure_tray(programs[name], workdir, SETTLED_S)
                settled[name][0].append(kb)
                settled[name][1].append(cpu)
    finally:
        if host:
            host.stop()

    title = {"xembed": "an XEmbed tray (trayer)",
             "sni": "a StatusNotifierItem host (status-notifier-watcher, gtk-sni-tray-standalone)"}
    print(f"under {title[mode]}, {runs} runs each (medians)")
    print(f"  time: start to the icon in place; memory: peak by {WINDOW_S:.0f} s;"
          f" CPU: every thread's processor time in the first {WINDOW_S:.0f} s")
    medians = {}
    for name, (times, peaks, cpus) in results.items():
        medians[name] = (statistics.median(times), statistics.median(peaks), statistics.median(cpus))
        print(f"  {name:24s}\n    time {medians[name][0]:7.1f} ms   peak memory {medians[name][1] / 1024:6.1f} MiB"
              f"   CPU {medians[name][2]:6.1f} ms   (time {min(times):.1f}-{max(times):.1f} ms)")
    base, ours = medians["bare Qt tray program"], medians["Quillfare"]
    print(f"  ratio Quillfare / bare: time {ours[0] / base[0]:.3f}   peak memory {ours[1] / base[1]:.3f}"
          f"   CPU {ours[2] / base[2]:.3f}   (target at most 1.10 on each)")
    for name in (n for n in medians if n.startswith(BEFORE)):
        before = medians[name]
        print(f"  ratio Quillfare / {name}: time {ours[0] / before[0]:.3f}"
              f"   peak memory {ours[1] / before[1]:.3f}   CPU {ours[2] / before[2]:.3f}")
    kb = {name: statistics.median(values[0]) for name, values in settled.items()}
    cpu = {name: statistics.median(values[1]) for name, values in settled.items()}
    bare = "bare Qt tray program"
    print(f"  by {SETTLED_S:.0f} s, the launcher's window prepared ({SETTLED_RUNS} runs each):")
    for name in (n for n in programs if n != bare):
        print(f"    {name} peak memory {kb[name] / 1024:.1f} vs {kb[bare] / 1024:.1f} MiB"
              f" ({kb[name] / kb[bare]:.3f}), CPU {cpu[name]:.1f} vs {cpu[bare]:.1f} ms"
              f" ({cpu[name] / cpu[bare]:.3f})")
    return base


def second_start(build, workdir, runs, base):
    """A second start of a running copy: from its start until it has handed
    over (the window shown) and ended."""
    launcher = os.path.join(build, "launcher", "Quillfare")
    running = subprocess.Popen([launcher], cwd=workdir)
    try:
        time.sleep(3)  # up, with its icon
        seconds = []
        for _ in range(runs):
            start = time.monotonic_ns()
            done = subprocess.run([launcher], cwd=workdir, timeout=60)
            seconds.append((time.monotonic_ns() - start) / 1e6)
            if done.returncode != 0:
                raise RuntimeError(f"a second start ended with {done.returncode}")
            time.sleep(0.2)
        print(f"  second start of a running copy, to its end: {statistics.median(seconds):7.1f} ms"
              f"   ({statistics.median(seconds) / base[0]:.2f} of the bare program's start)")
    finally:
        running.terminate()
        running.wait()


BEFORE = "Quillfare of "


def main():
    args = sys.argv[1:]
    against = []
    while "--against" in args:
        at = args.index("--against")
        against.append(os.path.abspath(args[at + 1]))
        del args[at:at + 2]
    mode = args.pop() if args and args[-1] in ("xembed", "sni", "both") else "both"
    build = os.path.abspath(args[0] if args else os.path.join(TOP, "build"))
    runs = int(args[1]) if len(args) > 1 else 25
    icon = os.path.join(TOP, "launcher", "resources", "quillfare.png")
    programs = {
        "bare Qt tray program": [os.path.join(build, "bench", "start_bare_tray"), icon],
        "Quillfare": [os.path.join(build, "bench", "start_quillfare")],
    }
    for folder in against:
        programs[BEFORE + folder] = [os.path.join(folder, "bench", "start_quillfare")]
    workdir = tempfile.mkdtemp(prefix="qf-startup-", dir=os.environ.get("HOME"))
    try:
        for each in (["xembed", "sni"] if mode == "both" else [mode]):
            base = run_mode(each, programs, runs, workdir)
            if each == "xembed":
                second_start(build, workdir, runs, base)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Time from "Salir" chosen in the tray's menu to the launcher's process gone,
on the real program under a private X session with a StatusNotifierItem host
(the end-to-end tests' stand-in host, which reads the menu as a desktop's
does). Each run starts a fresh copy, waits for its icon and menu, clicks
"Salir" and times, in this process, from the host's click to the exit
status (on a pidfd). Prints the median, and its ratio to a baseline measured
in the same run: the same launcher, at the same point, killed (SIGKILL), the
least its end can take (the kernel closing its X and bus connections).
QF_SALIR_SETTLE sets the seconds waited before the click (6: past the
window's first showing prepared). Build first:
scripts/build.sh release.

    scripts/x-session.sh python3 bench/salir_exit.py [build folder] [runs] [other launcher]

An other launcher (a copy of an earlier build) is measured in the same runs,
taking turns.
"""
import os
import select
import signal
import statistics
import subprocess
import sys
import time

SETTLE = float(os.environ.get("QF_SALIR_SETTLE", "6"))
# A command to run the launcher under, to see what its end waits for:
# QF_SALIR_WRAP="strace -f -tt -o /tmp/salir.trace"
WRAP = os.environ.get("QF_SALIR_WRAP", "").split()
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

from e2e_statusnotifier import Host  # noqa: E402
from xsession_helpers import launcher_with_standins, stop_process  # noqa: E402


def waited_for_exit(process):
    """Seconds from now to the process's end, seen on its pidfd (Popen.wait
    polls, in steps of up to 50 ms)."""
    start = time.monotonic()
    pidfd = process.pidfd
    try:
        select.select([pidfd], [], [], 30)
        end = time.monotonic()
    finally:
        os.close(pidfd)
    process.wait(timeout=30)
    return end - start


def salir_once(build, kill=False, program=None):
    os.environ["QF_E2E_HELPERS"] = os.path.join(build, "tests", "e2e")
    os.environ["QF_LAUNCHER"] = program or os.path.join(build, "launcher", "Quillfare")
    host = Host()
    launcher = None
    try:
        host.read_until("ready")
        standins, work, program = launcher_with_standins()
        launcher = subprocess.Popen(WRAP + [program], cwd=work, env=standins.environment())
        launcher.pidfd = os.pidfd_open(launcher.pid)
        host.read_until("item ")
        host.read_until("activated")
        # As a user's run: past the window's first showing prepared, with the
        # field's helpers (the installed applications, sums) loaded.
        time.sleep(SETTLE)
        menu = [line.split(" ", 4)[1:] for line in host.lines if line.startswith("menu ")]
        salir = next(label for depth, kind, children, label in menu
                     if depth == "1" and label.replace("_", "") == "Salir")
        if kill:
            launcher.send_signal(signal.SIGKILL)
            return waited_for_exit(launcher)
        host.send("click " + salir)
        host.read_until("clicked")
        return waited_for_exit(launcher)
    finally:
        stop_process(launcher)
        host.stop()


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build"))
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    other = sys.argv[3] if len(sys.argv) > 3 else None
    salir, baseline, others = [], [], []
    for _ in range(runs):
        salir.append(salir_once(build))
        baseline.append(salir_once(build, kill=True))
        if other:
            others.append(salir_once(build, program=other))
    s, b = statistics.median(salir), statistics.median(baseline)
    print(f"salir to exit: median {s * 1000:.1f} ms over {runs} runs "
          f"(min {min(salir) * 1000:.1f}, max {max(salir) * 1000:.1f})")
    print(f"baseline (the same launcher killed, SIGKILL): median {b * 1000:.1f} ms")
    print(f"ratio: {s / b:.1f}")
    if others:
        o = statistics.median(others)
        print(f"{other}: median {o * 1000:.1f} ms (min {min(others) * 1000:.1f}, "
              f"max {max(others) * 1000:.1f}); ratio to the baseline {o / b:.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

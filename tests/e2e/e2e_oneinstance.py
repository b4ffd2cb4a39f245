"""One running copy per settings file, on a real X session: a second start of
the same copy shows the running copy's window (also when minimised) and ends at
once with status 0, adding no icon; starts made at the same moment leave one
running; a killed copy does not stop the next start; a copy with a settings
file of its own runs beside it."""
import os
import shutil
import subprocess
import sys
import time

from xsession_helpers import (active_window, check, handled_so_far, launcher_with_standins,
                              process_windows, run, screenshot, stop_process, tray_icon,
                              tray_icons, visible_windows, wait_until)

SHOTS = os.path.join(os.environ.get("QF_BINARY_DIR", "/tmp"), "e2e-shots", "oneinstance")
TITLE = "Quillfare 2013"


def main():
    standins, work, program = launcher_with_standins()
    env = standins.environment()
    start = lambda path=program: subprocess.Popen([path], cwd=work, env=env)
    running = []
    try:
        first = start()
        running.append(first)
        icon = tray_icon()
        handled_so_far(icon)
        check(not visible_windows(name=TITLE), "the window is shown at start")

        # A second start: status 0 at once, the first copy's window shown and active.
        began = time.monotonic()
        second = subprocess.run([program], cwd=work, env=env, timeout=30)
        took = time.monotonic() - began
        check(second.returncode == 0, f"the second start ended with {second.returncode}")
        check(took < 5, f"the second start took {took:.1f} s")
        window = wait_until("the first copy's window", lambda: process_windows(first.pid, TITLE))[0]
        wait_until("the window to take the keyboard", lambda: active_window() == str(window))
        handled_so_far(icon)
        check(len(tray_icons()) == 1, f"{len(tray_icons())} tray icons after a second start")
        check(first.poll() is None, "the first copy ended")
        screenshot(os.path.join(SHOTS, "1-second-start.png"))

        # Minimised: the next start brings it back, un-minimised.
        run("xdotool", "windowminimize", "--sync", str(window))
        check(subprocess.run([program], cwd=work, env=env, timeout=30).returncode == 0,
              "a start while minimised failed")
        wait_until("the window back", lambda: process_windows(first.pid, TITLE) and
                   active_window() == str(window))

        # Killed without a chance to clean up: the next start runs.
        first.kill()
        first.wait()
        wait_until("the icon to go", lambda: not tray_icons(), timeout=20)
        again = start()
        running.append(again)
        handled_so_far(tray_icon())
        check(again.poll() is None, "the copy after a killed one ended")
        stop_process(again)
        wait_until("the icon to go", lambda: not tray_icons(), timeout=20)

        # Three starts at the same moment: one runs, the others hand over and end.
        together = [start() for _ in range(3)]
        running.extend(together)
        wait_until("two of them to end", lambda: sum(p.poll() is not None for p in together) == 2,
                   timeout=60)
        icon = wait_until("one icon", lambda: len(tray_icons()) == 1 and tray_icons(), timeout=30)[0]
        handled_so_far(icon)
        survivors = [p for p in together if p.poll() is None]
        check(len(survivors) == 1, f"{len(survivors)} copies running")
        check(all(p.returncode == 0 for p in together if p not in survivors),
              f"statuses {[p.returncode for p in together]}")

        # A copy under another name has a settings file of its own: it runs beside.
        other = os.path.join(os.path.dirname(program), "Quillfare-other")
        shutil.copy(program, other)
        # The first copy holds the key; this one's user was told so before
        # (e2e_shortcuttaken checks that notice), so no balloon stands in the
        # way of the hovers.
        with open(other + ".ini", "w", encoding="utf-8") as f:
            f.write("[Options]\nHotkey=Meta+R\nHotkeyTakenTold=Meta+R\n")
        beside = start(other)
        running.append(beside)
        icons = wait_until("two icons", lambda: len(tray_icons()) == 2 and tray_icons(), timeout=30)
        for each in icons:
            handled_so_far(each)
        check(beside.poll() is None and survivors[0].poll() is None, "a copy ended")
        screenshot(os.path.join(SHOTS, "2-two-copies.png"))
    finally:
        for process in running:
            stop_process(process)
    print("e2e one instance: ok; screenshots in", SHOTS)
    return 0


if __name__ == "__main__":
    sys.exit(main())

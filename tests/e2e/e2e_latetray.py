"""No notification area when the launcher starts: it shows its window instead
(so it is never out of reach), and its icon appears once a notification area
does."""
import os
import signal
import subprocess
import sys

from xsession_helpers import (check, children_named, launcher_with_standins, stop_process,
                              visible_windows, wait_until)

TITLE = "Quillfare 2013"


def main():
    # Take this session's notification area away.
    os.kill(int(os.environ["QF_TRAYER_PID"]), signal.SIGTERM)
    wait_until("the notification area to go", lambda: not children_named("trayer", "panel")
               and subprocess.run(["xdotool", "search", "--classname", "trayer"],
                                  capture_output=True).returncode != 0)
    # A copy of its own, whose settings file stays out of the build folder.
    standins, work, program = launcher_with_standins()
    launcher = subprocess.Popen([program], cwd=work, env=standins.environment())
    trayer = None
    try:
        wait_until("the window shown at start", lambda: visible_windows(name=TITLE), timeout=20)
        check(not children_named("panel", "Quillfare"), "an icon without a notification area")

        trayer = subprocess.Popen(["trayer", "--edge", "bottom", "--align", "right", "--widthtype",
                                   "request", "--height", "32", "--SetDockType", "true"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until("the icon in the new notification area",
                   lambda: children_named("panel", "Quillfare"), timeout=20)
        check(launcher.poll() is None, "the launcher ended")
    finally:
        stop_process(launcher)
        stop_process(trayer)
    print("e2e latetray: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

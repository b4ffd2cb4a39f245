"""GorvenneSindrel under X11 with a compositing manager (xcompmgr): the selector
gets an alpha channel, shows the desktop around the balloon unchanged and its
picture inside, and still moves with a left drag on the balloon, not outside it."""
import os
import re
import subprocess
import sys

from balloon_pixels import balloon_mismatches
from xsession_helpers import (ScreenPixels, check, drag, geometry, process_windows, run, screenshot,
                              selection_owner, settled_screen, stop_process, wait_until)

PROGRAM = os.environ["QF_CHARTVIEWER"]
SHOTS = os.path.join(os.environ.get("QF_BINARY_DIR", "/tmp"), "e2e-shots")
TITLE = "Gorvenne: El Gran Oraculo."
AQUA = (0, 255, 255)
BODY = (130, 45)


def depth(window):
    return int(re.search(r"Depth:\s+(\d+)", run("xwininfo", "-id", str(window))).group(1))


def check_balloon(window, desktop, name):
    x, y = geometry(window)[:2]
    wait_until("the balloon painted",
               lambda: ScreenPixels().pixel(x + BODY[0], y + BODY[1]) == AQUA)
    screenshot(os.path.join(SHOTS, name))
    compared, wrong = balloon_mismatches(ScreenPixels(), (x, y), 1, desktop)
    check(not wrong, f"{len(wrong)}+ pixels differ (picture x, y; screen x, y; got; wanted): "
                     f"{wrong}")
    check(compared > 50000, f"only {compared} pixels compared")
    return x, y


def main():
    compositor = subprocess.Popen(["xcompmgr"], stderr=subprocess.DEVNULL)
    selector = None
    try:
        # The manager composites once it owns its selection, and then paints the screen.
        wait_until("xcompmgr to composite", lambda: selection_owner("_NET_WM_CM_S0")
                   or compositor.poll() is not None)
        check(compositor.poll() is None, "xcompmgr did not start")
        run("xdotool", "mousemove", "0", "0")
        desktop = settled_screen("the desktop as composited")
        selector = subprocess.Popen([PROGRAM])
        window = wait_until("the selector", lambda: process_windows(
            selector.pid, f"^{re.escape(TITLE)}$"))[0]
        check(depth(window) == 32, f"the selector's window has depth {depth(window)}, no alpha")
        x, y = check_balloon(window, desktop, "composited.png")
        drag((x + BODY[0], y + BODY[1]), (x + BODY[0] + 60, y + BODY[1] + 40),
             arrived=lambda: geometry(window)[:2] == (x + 60, y + 40))
        run("xdotool", "mousemove", "0", "0")
        x, y = check_balloon(window, desktop, "composited-moved.png")
        # A drag from a corner, outside the outline, is the desktop's.
        drag((x + 3, y + 3), (x + 63, y + 43), still=lambda: geometry(window)[:2] == (x, y))
    finally:
        stop_process(selector)
        stop_process(compositor)
    print("selector under a compositing manager: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

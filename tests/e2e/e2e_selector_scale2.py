"""GorvenneSindrel under X11 at a scale of 2 (QT_SCALE_FACTOR=2): the balloon's
picture and its shape stay aligned pixel for pixel, before and after a move,
and the chart's preview draws its page at the screen's resolution."""
import os
import re
import subprocess
import sys

from balloon_pixels import balloon_mismatches, edges_by_grid, white_area
from xsession_helpers import (ScreenPixels, check, drag, geometry, process_windows, run, screenshot,
                              settled_screen, wait_until)

PROGRAM = os.environ["QF_CHARTVIEWER"]
SHOTS = os.path.join(os.environ.get("QF_BINARY_DIR", "/tmp"), "e2e-shots")
TITLE = "Gorvenne: El Gran Oraculo."
SCALE = 2
AQUA = (0, 255, 255)
BODY = (130, 45)
ITEM_X, ITEM_Y, ITEM_STEP = 76, 81, 11
BUTTON = (172, 104)
PAGE_ASPECT = 1435 / 2191


def at(origin, point):
    return origin[0] + point[0] * SCALE + 1, origin[1] + point[1] * SCALE + 1


def click(point):
    run("xdotool", "mousemove", "--sync", str(point[0]), str(point[1]))
    run("xdotool", "click", "1")


def check_balloon(window, desktop, name):
    origin = geometry(window)[:2]
    run("xdotool", "mousemove", "0", "0")  # the pointer off the balloon
    wait_until("the balloon painted", lambda: ScreenPixels().pixel(*at(origin, BODY)) == AQUA)
    screenshot(os.path.join(SHOTS, name))
    compared, wrong = balloon_mismatches(ScreenPixels(), origin, SCALE, desktop)
    check(not wrong, f"{len(wrong)}+ pixels differ (picture x, y; screen x, y; got; wanted): "
                     f"{wrong}")
    check(compared > 200000, f"only {compared} pixels compared")
    return origin


def check_preview(selector, origin):
    """The first chart's preview; what is wrong with its page, if anything."""
    click(at(origin, (ITEM_X, ITEM_Y + 3 * ITEM_STEP)))
    click(at(origin, BUTTON))
    preview = wait_until("the preview", lambda: process_windows(selector.pid, "^Report Preview : "))
    x, y, width, height = geometry(preview[0])

    def page_of(shot):
        page = white_area(shot, (x, y, x + width, y + height), PAGE_ASPECT)
        return page if page[2] - page[0] > 100 * SCALE and page[3] - page[1] > 150 * SCALE \
            else None

    # The page produced and painted: found, and the screen no longer changing.
    shot = settled_screen("the preview's page drawn", lambda s: page_of(s) is not None)
    screenshot(os.path.join(SHOTS, "preview-x2.png"))
    page = page_of(shot)
    inner = (page[0] + 4 * SCALE, page[1] + 4 * SCALE, page[2] - 4 * SCALE, page[3] - 4 * SCALE)
    inside, across = edges_by_grid(shot, inner, SCALE)
    check(inside + across > 5000, f"hardly anything drawn on the page: {inside + across} edges")
    # Closed again: at this scale it covers most of the selector.
    run("xdotool", "windowactivate", "--sync", str(preview[0]), "key", "Escape")
    wait_until("the preview to close",
               lambda: not process_windows(selector.pid, "^Report Preview : "))
    if inside * 4 <= inside + across:
        return (f"the preview's page is an enlarged low-resolution image: of its "
                f"{inside + across} colour edges only {inside} lie inside a logical pixel")
    return None


def main():
    desktop = ScreenPixels()
    selector = subprocess.Popen([PROGRAM], env=dict(os.environ, QT_SCALE_FACTOR=str(SCALE)))
    try:
        window = wait_until("the selector", lambda: process_windows(
            selector.pid, f"^{re.escape(TITLE)}$"))[0]
        check(geometry(window)[2:] == (260 * SCALE, 247 * SCALE), f"size {geometry(window)}")
        origin = check_balloon(window, desktop, "selector-x2.png")
        # A left drag on the body moves it, the outline with it.
        start = at(origin, BODY)
        drag(start, (start[0] + 120, start[1] + 80),
             arrived=lambda: geometry(window)[:2] == (origin[0] + 120, origin[1] + 80))
        origin = check_balloon(window, desktop, "moved-x2.png")
        blurred = check_preview(selector, origin)
        click(at(origin, (ITEM_X, ITEM_Y)))
        click(at(origin, BUTTON))
        check(selector.wait(timeout=15) == 0, "the program did not end cleanly")
        check(not blurred, blurred)
    finally:
        if selector.poll() is None:
            selector.kill()
            selector.wait()
    print("selector at scale 2 under X11: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

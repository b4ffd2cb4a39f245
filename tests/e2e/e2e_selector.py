"""GorvenneSindrel's balloon-shaped selector on a real X server with openbox:
placement, shape, the move, and what its choices do."""

import os
import re
import subprocess
import sys
import threading

from xsession_helpers import (ScreenPixels, check, drag, geometry, key, process_windows, run,
                              screenshot, visible_windows, wait_until, window_name)

PROGRAM = os.environ["QF_CHARTVIEWER"]
SOURCE = os.environ["QF_SOURCE_DIR"]
SHOTS = os.path.join(os.environ.get("QF_BINARY_DIR", "/tmp"), "e2e-shots")
TITLE = "Gorvenne: El Gran Oraculo."
AQUA = (0, 255, 255)
# Points of the picture on its aqua body and tail.
BODY, TAIL = (130, 45), (168, 216)
# The radio items' rows and the button, in window coordinates.
ITEM_X, ITEM_Y, ITEM_STEP = 76, 81, 11
BUTTON = (172, 104)


def first_chart_title():
    with open(os.path.join(SOURCE, "chartviewer/charts/firstchart.cpp"), encoding="utf-8") as f:
        return re.search(r'\.reportTitle\s*=\s*"((?:[^"\\]|\\.)*)"', f.read()).group(1)


def at(origin, point):
    return origin[0] + point[0], origin[1] + point[1]


def click_at(point, button=1):
    run("xdotool", "mousemove", "--sync", str(point[0]), str(point[1]))
    run("xdotool", "click", str(button))


class Selector:
    def __init__(self):
        self.process = subprocess.Popen([PROGRAM])
        self.window = wait_until("the selector window",
                                 lambda: self.windows(f"^{re.escape(TITLE)}$"))[0]
        wait_until("the balloon painted",
                   lambda: ScreenPixels().pixel(*at(self.origin(), BODY)) == AQUA)

    def windows(self, name_pattern=None):
        return process_windows(self.process.pid, name_pattern)

    def origin(self):
        return geometry(self.window)[:2]

    def choose(self, index):
        click_at(at(self.origin(), (ITEM_X, ITEM_Y + ITEM_STEP * index)))

    def press(self):
        click_at(at(self.origin(), BUTTON))


def check_centred_and_shaped(selector, before):
    x, y, width, height = geometry(selector.window)
    check((width, height) == (260, 247), (width, height))
    # 1280 x 1024 screen: 640 - 130, 512 - 123.
    check((x, y) == (510, 389), f"not centred: {x}, {y}")
    # The only window of the program on screen: the chart holders stay hidden.
    check(selector.windows() == [selector.window], selector.windows())
    screenshot(os.path.join(SHOTS, "selector.png"))
    shot = ScreenPixels()
    for point in (BODY, TAIL):
        check(shot.pixel(*at((x, y), point)) == AQUA, point)
    # Outside the outline the desktop shows through, unchanged.
    for point in ((0, 0), (259, 0), (0, 246), (259, 246), (20, 20)):
        screen = at((x, y), point)
        check(shot.pixel(*screen) == before.pixel(*screen), f"{point} is not see-through")


def check_click_passes_through(selector):
    x, y = selector.origin()
    behind = subprocess.Popen(["stdbuf", "-oL", "xev", "-event", "button", "-geometry",
                               f"200x200+{x - 100}+{y - 100}"],
                              stdout=subprocess.PIPE, text=True)
    events = []

    def read():
        for line in behind.stdout:
            events.append(line)

    threading.Thread(target=read, daemon=True).start()
    try:
        wait_until("the window behind", lambda: visible_windows(name="Event Tester"))
        run("xdotool", "windowactivate", "--sync", str(selector.window))
        wait_until("the selector in front",
                   lambda: ScreenPixels().pixel(*at((x, y), BODY)) == AQUA)
        click_at((x + 140, y + 50), button=3)  # on the body: the selector takes it
        click_at((x, y))  # the window's top-left pixel, outside its shape
        # The server hands out events in order and xev prints them so: once
        # the second click is there, the first would be too.
        presses = wait_until("the click behind the selector",
                             lambda: [e for e in events if e.startswith("ButtonPress")])
        check(len(presses) == 1, f"the window behind got {presses}")
    finally:
        behind.kill()
        behind.wait()
    wait_until("the window behind to go", lambda: not visible_windows(name="Event Tester"))


def check_drag(selector, start_point, button, moves):
    start = selector.origin()
    expected = (start[0] + 60, start[1] + 40) if moves else start
    at_expected = lambda: selector.origin() == expected
    drag(at(start, start_point), at(start, (start_point[0] + 60, start_point[1] + 40)), button,
         arrived=at_expected if moves else None, still=None if moves else at_expected)
    run("xdotool", "mousemove", "0", "0")  # the pointer off the balloon
    # The outline goes with the window.
    shot = ScreenPixels()
    for point in (BODY, TAIL):
        check(shot.pixel(*at(expected, point)) == AQUA, f"{point} not aqua after the drag")


def notice_windows(selector):
    return [w for w in selector.windows(f"^{re.escape(TITLE)}$") if w != selector.window]


def check_notice(selector):
    selector.choose(1)
    selector.press()
    box = wait_until("the notice", lambda: notice_windows(selector))[0]
    x, y, width, height = geometry(box)
    centre = (x + width // 2, y + height // 2)
    check(abs(centre[0] - 640) <= 12 and abs(centre[1] - 512) <= 24, f"notice at {centre}")
    screenshot(os.path.join(SHOTS, "notice.png"))
    run("xdotool", "windowactivate", "--sync", str(box))
    key("Return")
    wait_until("the notice to close", lambda: not notice_windows(selector))


def check_previews_and_end(selector):
    prefix = "^Report Preview : "
    selector.choose(3)
    selector.press()
    preview = wait_until("the first chart's preview", lambda: selector.windows(prefix))
    check(window_name(preview[0]) == "Report Preview : " + first_chart_title(),
          window_name(preview[0]))
    # A second preview, nested in the first press, then choice 0 ends it all.
    selector.choose(4)
    selector.press()
    wait_until("the second chart's preview", lambda: len(selector.windows(prefix)) == 2)
    screenshot(os.path.join(SHOTS, "previews.png"))
    selector.choose(0)
    selector.press()
    check(selector.process.wait(timeout=10) == 0, "choice 0 did not end the program cleanly")


def main():
    os.makedirs(SHOTS, exist_ok=True)
    before = ScreenPixels()
    selector = Selector()
    try:
        check_centred_and_shaped(selector, before)
        check_click_passes_through(selector)
        check_drag(selector, BODY, button=1, moves=True)
        check_drag(selector, TAIL, button=1, moves=True)
        check_drag(selector, BODY, button=3, moves=False)
        screenshot(os.path.join(SHOTS, "moved.png"))
        check_notice(selector)
        check_previews_and_end(selector)
    finally:
        if selector.process.poll() is None:
            selector.process.kill()
            selector.process.wait()
    print("selector end-to-end checks passed")


if __name__ == "__main__":
    sys.exit(main())

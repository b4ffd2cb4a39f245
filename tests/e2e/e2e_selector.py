"""GorvenneSindrel's balloon-shaped selector on a real X server with openbox:
placement, shape, the move, and what its choices do."""

import os
import re
import subprocess
import sys
import threading
import time

from xsession_helpers import (Screenshot, click, drag, find_windows, wait_until, window_geometry,
                              window_name, xdotool)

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


class Selector:
    def __init__(self):
        self.process = subprocess.Popen([PROGRAM])
        self.window = wait_until(lambda: find_windows(name=f"^{re.escape(TITLE)}$",
                                                      pid=self.process.pid),
                                 "the selector window")[0]
        wait_until(lambda: Screenshot().pixel(*at(self.origin(), BODY)) == AQUA,
                   "the balloon painted")

    def origin(self):
        return window_geometry(self.window)[:2]

    def choose(self, index):
        click(*at(self.origin(), (ITEM_X, ITEM_Y + ITEM_STEP * index)))

    def press(self):
        click(*at(self.origin(), BUTTON))


def check_centred_and_shaped(selector, before):
    x, y, width, height = window_geometry(selector.window)
    assert (width, height) == (260, 247), (width, height)
    # 1280 x 1024 screen: 640 - 130, 512 - 123.
    assert (x, y) == (510, 389), f"not centred: {x}, {y}"
    # The only window of the program on screen: the chart holders stay hidden.
    assert find_windows(pid=selector.process.pid) == [selector.window]
    shot = Screenshot(os.path.join(SHOTS, "selector.png"))
    for point in (BODY, TAIL):
        assert shot.pixel(*at((x, y), point)) == AQUA, point
    # Outside the outline the desktop shows through, unchanged.
    for point in ((0, 0), (259, 0), (0, 246), (259, 246), (20, 20)):
        screen = at((x, y), point)
        assert shot.pixel(*screen) == before.pixel(*screen), f"{point} is not see-through"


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
        wait_until(lambda: find_windows(name="^Event Tester$"), "the window behind")
        xdotool("windowactivate", "--sync", selector.window)
        wait_until(lambda: Screenshot().pixel(*at((x, y), BODY)) == AQUA, "selector in front")
        click(x + 140, y + 50, button=3)  # on the body: the selector takes it
        time.sleep(0.2)
        click(x, y)  # the window's top-left pixel, outside its shape
        presses = wait_until(lambda: [e for e in events if e.startswith("ButtonPress")],
                             "the click behind the selector")
        time.sleep(0.3)
        assert len(presses) == 1, presses
    finally:
        behind.kill()
        behind.wait()
    wait_until(lambda: not find_windows(name="^Event Tester$"), "the window behind to go")


def check_drag(selector, start_point, button, moves):
    start = selector.origin()
    drag(at(start, start_point), at(start, (start_point[0] + 60, start_point[1] + 40)), button)
    expected = (start[0] + 60, start[1] + 40) if moves else start
    wait_until(lambda: selector.origin() == expected,
               f"window at {expected} after button {button} drag, now {selector.origin()}",
               timeout=3)
    # The outline goes with the window.
    shot = Screenshot()
    assert shot.pixel(*at(expected, BODY)) == AQUA
    assert shot.pixel(*at(expected, TAIL)) == AQUA


def notice_windows(selector):
    return [w for w in find_windows(name=f"^{re.escape(TITLE)}$", pid=selector.process.pid)
            if w != selector.window]


def check_notice(selector):
    selector.choose(1)
    selector.press()
    box = wait_until(lambda: notice_windows(selector), "the notice")[0]
    x, y, width, height = window_geometry(box)
    centre = (x + width // 2, y + height // 2)
    assert abs(centre[0] - 640) <= 12 and abs(centre[1] - 512) <= 24, f"notice at {centre}"
    Screenshot(os.path.join(SHOTS, "notice.png"))
    xdotool("windowactivate", "--sync", box)
    xdotool("key", "Return")
    wait_until(lambda: not notice_windows(selector), "the notice to close")


def check_previews_and_end(selector):
    prefix = "^Report Preview : "
    selector.choose(3)
    selector.press()
    preview = wait_until(lambda: find_windows(name=prefix, pid=selector.process.pid),
                         "the first chart's preview")
    assert window_name(preview[0]) == "Report Preview : " + first_chart_title(), \
        window_name(preview[0])
    # A second preview, nested in the first press, then choice 0 ends it all.
    selector.choose(4)
    selector.press()
    wait_until(lambda: len(find_windows(name=prefix, pid=selector.process.pid)) == 2,
               "the second chart's preview")
    Screenshot(os.path.join(SHOTS, "previews.png"))
    selector.choose(0)
    selector.press()
    assert selector.process.wait(timeout=10) == 0


def main():
    os.makedirs(SHOTS, exist_ok=True)
    before = Screenshot()
    selector = Selector()
    try:
        check_centred_and_shaped(selector, before)
        check_click_passes_through(selector)
        check_drag(selector, BODY, button=1, moves=True)
        check_drag(selector, TAIL, button=1, moves=True)
        check_drag(selector, BODY, button=3, moves=False)
        Screenshot(os.path.join(SHOTS, "moved.png"))
        check_notice(selector)
        check_previews_and_end(selector)
    finally:
        if selector.process.poll() is None:
            selector.process.kill()
            selector.process.wait()
    print("selector end-to-end checks passed")


if __name__ == "__main__":
    sys.exit(main())

"""GorvenneSindrel's selector in a Wayland session with a pointer and keyboard
(weston's seat, driven through xdotool): a left drag on the balloon is the
compositor's move, a drag that starts outside the outline or with the right
button moves nothing, a notice appears and goes with Return, the chart's
preview opens with its page drawn at the screen's resolution, and choice 0
ends the program."""
import os
import re
import subprocess
import sys

from balloon_pixels import AQUA, aqua_bounds, balloon_mismatches, edges_by_grid, white_area
from wayland_helpers import (SCALE, SHOTS, Protocol, Shot, desktop_colour, program_environment,
                             use_seat, wait_for_settled_shot, wait_for_shot)
from xsession_helpers import check, drag, key, run, stop_process, wait_until

PROGRAM = os.environ["QF_CHARTVIEWER"]
TITLE = "Gorvenne: El Gran Oraculo."
# Window points, in the picture's pixels: on the body, on the tail, a corner
# outside the outline, the radio items and the button.
BODY, TAIL, CORNER = (130, 45), (168, 216), (3, 3)
ITEM_X, ITEM_Y, ITEM_STEP = 76, 81, 11
BUTTON = (172, 104)
PAGE_ASPECT = 1435 / 2191  # the charts' paper, width to height


class Selector:
    def __init__(self, protocol):
        self.protocol = protocol
        self.process = subprocess.Popen([PROGRAM], env=program_environment())
        self.surface = wait_until("the selector mapped", lambda: protocol.windows(TITLE))[0]
        self.origin = self.find()

    def find(self):
        """The window's corner on the screen, where the balloon shows whole."""
        dx, dy = aqua_bounds(SCALE)
        # The pointer to the screen's far corner, off the balloon.
        run("xdotool", "mousemove", str(1280 * SCALE - 1), str(1024 * SCALE - 1))

        def whole(shot):
            aqua = shot.colour_box(AQUA)
            if not aqua:
                return None
            origin = (aqua[0] - dx, aqua[1] - dy)
            return origin if not balloon_mismatches(shot, origin, SCALE, desktop_colour(), 1)[1] \
                else None

        shot = wait_for_shot("the whole balloon", whole)
        return whole(shot)

    def corner(self):
        """The window's corner, found where it is now with the pointer left
        where it is: from where the balloon's aqua begins, as the pointer
        only covers what lies right of and below the point it is on."""
        dx, dy = aqua_bounds(SCALE)
        aqua = Shot().colour_box(AQUA)
        return aqua and (aqua[0] - dx, aqua[1] - dy)

    def at(self, point):
        """A window point as a screen point of the seat (device pixels)."""
        return (self.origin[0] + point[0] * SCALE + SCALE // 2,
                self.origin[1] + point[1] * SCALE + SCALE // 2)

    def click(self, point):
        x, y = self.at(point)
        run("xdotool", "mousemove", "--sync", str(x), str(y))
        run("xdotool", "click", "1")

    def choose_and_press(self, index):
        self.click((ITEM_X, ITEM_Y + ITEM_STEP * index))
        self.click(BUTTON)


def check_drag(selector, start, button, moves):
    before = selector.origin
    # Towards the middle of the screen, so the balloon stays on it whole.
    toward = lambda at, middle: 1 if at < middle else -1
    step = (toward(before[0], 510 * SCALE) * 60 * SCALE, toward(before[1], 389 * SCALE) * 40 * SCALE)
    begin = selector.at(start)
    expected = (before[0] + step[0], before[1] + step[1]) if moves else before
    end = (begin[0] + step[0], begin[1] + step[1])
    if moves:
        drag(begin, end, button, arrived=lambda: selector.corner() == expected)
        wait_until(f"the whole balloon at {expected} after a drag from {start}",
                   lambda: selector.find() == expected, timeout=30)
    else:
        drag(begin, end, button, still=lambda: selector.find() == expected)
    selector.origin = expected


def check_notice(selector, protocol):
    selector.choose_and_press(1)
    notice = wait_until("the notice", lambda: [s for s in protocol.windows(TITLE)
                                               if s != selector.surface])
    wait_until("the notice to have the keyboard", lambda: protocol.has_keyboard(notice[0]))
    shot = wait_for_settled_shot("the notice drawn")
    shot.keep(os.path.join(SHOTS, f"wayland-notice-x{SCALE}.png"))
    key("Return")
    wait_until("the notice to go", lambda: notice[0] not in protocol.windows(TITLE))


def check_preview(selector, protocol):
    """Opens the first chart's preview and closes it again; returns what is
    wrong with its page, if anything."""
    blurred = None
    before = Shot()
    selector.choose_and_press(3)
    preview = wait_until("the first chart's preview",
                         lambda: protocol.windows("Report Preview : ", prefix=True))

    def page_of(shot):
        """The preview is where the screen changed; its page is the largest white area."""
        changed = subprocess.run(["convert", before.png, shot.png, "-compose", "difference",
                                  "-composite", "-bordercolor", "black", "-border", "1", "-format",
                                  "%@", "info:"], capture_output=True, text=True).stdout
        w, h, x, y = map(int, re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", changed).groups())
        page = white_area(shot, (x - 1, y - 1, x - 1 + w, y - 1 + h), PAGE_ASPECT) \
            if w * h > 0 else (0, 0, 0, 0)
        return page if page[2] - page[0] > 100 * SCALE and page[3] - page[1] > 150 * SCALE \
            else None

    # The page produced and painted: found, and the screen no longer changing.
    shot = wait_for_settled_shot("the preview's page drawn", lambda s: page_of(s) is not None)
    shot.keep(os.path.join(SHOTS, f"wayland-preview-x{SCALE}.png"))
    page = page_of(shot)
    if SCALE > 1:
        inner = (page[0] + 4 * SCALE, page[1] + 4 * SCALE, page[2] - 4 * SCALE,
                 page[3] - 4 * SCALE)
        inside, across = edges_by_grid(shot, inner, SCALE)
        check(inside + across > 5000, f"hardly anything drawn on the page: {inside + across} edges")
        # Told at the end, once the program has ended as it should.
        if inside * 4 <= inside + across:
            blurred = (f"the preview's page is an enlarged low-resolution image: of its "
                       f"{inside + across} colour edges only {inside} lie inside a logical pixel")
    key("Escape")
    wait_until("the preview to close",
               lambda: preview[0] not in protocol.windows("Report Preview : ", prefix=True))
    return blurred


def main():
    use_seat()
    protocol = Protocol()
    selector = Selector(protocol)
    try:
        Shot(os.path.join(SHOTS, f"wayland-seat-selector-x{SCALE}.png"))
        check_drag(selector, BODY, 1, moves=True)
        check_drag(selector, TAIL, 1, moves=True)
        check_drag(selector, BODY, 3, moves=False)
        check_drag(selector, CORNER, 1, moves=False)  # outside the outline: the desktop's
        Shot(os.path.join(SHOTS, f"wayland-moved-x{SCALE}.png"))
        check_notice(selector, protocol)
        blurred = check_preview(selector, protocol)
        selector.click((ITEM_X, ITEM_Y))
        selector.click(BUTTON)
        check(selector.process.wait(timeout=15) == 0, "the program did not end cleanly")
        check(not blurred, blurred)
    finally:
        stop_process(selector.process)
        protocol.stop()
    print(f"wayland selector with a seat at scale {SCALE}: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

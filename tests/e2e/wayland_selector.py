"""GorvenneSindrel's selector in a Wayland session (weston, at the session's
scale): the balloon is cut to its outline by painting alone, so the desktop
shows unchanged around it, the picture inside is aligned pixel for pixel with
the outline, and the window's input region is exactly the outline."""
import os
import subprocess
import sys

from balloon_pixels import balloon_mismatches, covered, outline_bounds, read_outline
from wayland_helpers import (SCALE, SHOTS, Protocol, Shot, desktop_colour, program_environment,
                             wait_for_shot)
from xsession_helpers import check, stop_process, wait_until

PROGRAM = os.environ["QF_CHARTVIEWER"]
TITLE = "Gorvenne: El Gran Oraculo."


def main():
    outline = read_outline()
    width = (max(r[2] for r in outline) - min(r[0] for r in outline)) * SCALE
    height = (max(r[3] for r in outline) - min(r[1] for r in outline)) * SCALE
    wait_for_shot("the bare desktop", lambda s: s.content is None)
    protocol = Protocol()
    selector = subprocess.Popen([PROGRAM], env=program_environment())
    try:
        surface = wait_until("the selector mapped", lambda: protocol.windows(TITLE))[0]
        # The balloon's outline is all that differs from the desktop.
        size = lambda box: box and (box[2] - box[0], box[3] - box[1])
        seen = []
        try:
            shot = wait_for_shot("the balloon on the desktop",
                                 lambda s: seen.append(s.content) or size(s.content) == (width, height))
        except AssertionError:
            raise AssertionError(f"the desktop changed in {size(seen[-1])} pixels, not in the "
                                 f"balloon's outline of {width} x {height}")
        Shot(os.path.join(SHOTS, f"wayland-selector-x{SCALE}.png"))
        dx, dy = outline_bounds(SCALE)
        origin = (shot.content[0] - dx, shot.content[1] - dy)
        compared, wrong = balloon_mismatches(shot, origin, SCALE, desktop_colour())
        check(not wrong, f"{len(wrong)}+ pixels differ (picture x, y; screen x, y; got; wanted): "
                         f"{wrong}")
        check(compared > 50000 * SCALE * SCALE, f"only {compared} pixels compared")

        # Clicks reach the balloon only inside its outline.
        region = protocol.input_region(surface)
        check(region is not None, "no input region set")
        got = covered(region, exclusive=False)
        want = covered(outline)
        check(got == want, f"input region differs from the outline in {len(got ^ want)} pixels")
        # One window only: the chart holders never appear.
        check(selector.poll() is None, "the selector ended")
        windows = protocol.toplevels(surface[0])
        check(windows == [surface], f"windows of the program mapped: {windows}")
    finally:
        stop_process(selector)
        protocol.stop()
    print(f"wayland selector at scale {SCALE}: ok ({compared} pixels compared)")
    return 0


if __name__ == "__main__":
    sys.exit(main())

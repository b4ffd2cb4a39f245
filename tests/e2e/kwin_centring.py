"""The launcher's window under KDE Plasma's window manager (kwin_x11): centred
in the work area by its frame, title bar included, whether shown from the
tray's "Mostrar" (its first showing) or by a second start. KWin's frame is
still being built when the window first paints, so what Qt makes of the frame
then is wrong; the frame the window manager announces is used instead."""
import re
import subprocess
import sys

from xsession_helpers import (check, geometry, key, launcher_with_standins, pop_tray_menu, run,
                              stop_process, tray_icon, visible_windows, wait_until)

TITLE = "Quillfare 2013"


def cardinals(window, name):
    found = re.findall(r"-?\d+", run("xprop", *(["-root"] if window is None else ["-id", str(window)]),
                                     name).split("=", 1)[-1])
    return [int(n) for n in found]


def frame_of(window):
    """(x, y, width, height) of the window with the frame KWin drew around it,
    once KWin has announced that frame."""
    extents = wait_until("the frame's extents", lambda: cardinals(window, "_NET_FRAME_EXTENTS"))
    left, right, top, bottom = extents
    x, y, width, height = geometry(window)
    return (x - left, y - top, width + left + right, height + top + bottom), extents


def shown(how, program, work, environment):
    launcher = subprocess.Popen([program], cwd=work, env=environment)
    try:
        icon = tray_icon()
        if how == "tray":
            pop_tray_menu(icon)
            key("Up", "Up", "Up", "Return")  # from "Salir" up to "Mostrar"
        else:
            subprocess.run([program], cwd=work, env=environment, check=True)
        window = wait_until("the window", lambda: visible_windows(name=TITLE))[0]
        # Until the window manager's last word on where the window is: the
        # frame announced, and the same in two looks in a row.
        last = [None]

        def settled():
            frame = frame_of(window)
            same = frame == last[0]
            last[0] = frame
            return same and frame

        return wait_until("the window to stay where KWin put it", settled, step=0.2)
    finally:
        stop_process(launcher)


def work_area():
    """KWin's work area once it has taken the session's panel (trayer's strut)
    into account: KWin announces it some time after it took over."""
    def settled():
        desktop = cardinals(None, "_NET_DESKTOP_GEOMETRY")
        area = cardinals(None, "_NET_WORKAREA")[:4]
        return len(desktop) == 2 and len(area) == 4 and area[3] < desktop[1] and area
    return wait_until("KWin's work area without the panel", settled)


def main():
    for how in ["tray", "second start"]:
        standins, work, program = launcher_with_standins()
        (x, y, width, height), extents = shown(how, program, work, standins.environment())
        area_x, area_y, area_width, area_height = work_area()
        check(extents[2] > 0, f"{how}: KWin drew no title bar: {extents}")
        expected = (area_x + area_width // 2 - width // 2, area_y + area_height // 2 - height // 2)
        check(abs(x - expected[0]) <= 1 and abs(y - expected[1]) <= 1,
              f"{how}: the frame at {(x, y)}, {width}x{height}; centred it would be at {expected}")
    print("kwin centring: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""The launcher as its user meets it, on a real X server with openbox and the
trayer notification area: start hidden, find the icon and its tip, open the
window with a double click, launch a typed target with Enter, pop the menu with
a right click, and leave with "S&alir"."""
import os
import subprocess
import sys

from xsession_helpers import (check, click, cursor, geometry, handled_so_far, key,
                              launcher_with_standins, mouse_at, pop_tray_menu, screenshot,
                              stop_process, tooltips, tray_icon, tray_icons, type_text,
                              visible_windows, wait_until)

SHOTS = os.path.join(os.environ.get("QF_BINARY_DIR", "/tmp"), "e2e-shots", "launcher")
TITLE = "Quillfare 2013"


def main():
    standins, work, program = launcher_with_standins()
    launcher = subprocess.Popen([program], cwd=work, env=standins.environment())
    try:
        # Starts hidden, with its icon in the notification area. Hovering
        # shows the tip, which the program shows after all of its start.
        icon = tray_icon()
        x, y, w, h = geometry(icon)
        centre = (x + w // 2, y + h // 2)
        mouse_at(*centre)
        mouse_at(centre[0] + 1, centre[1])  # a motion inside, which the tip waits for
        tip = wait_until("the icon's tooltip", tooltips, timeout=15)[0]
        check(not visible_windows(name=TITLE), "the window is shown at start")
        screenshot(os.path.join(SHOTS, "1-tip.png"))
        tx, ty, tw, th = geometry(tip)
        check(abs(tx - centre[0]) < 300 and abs(ty - centre[1]) < 120, "tip far from the icon")

        # A single click does nothing; a double click shows the window. A
        # single click is reported at its release, without waiting for a
        # second one.
        click(1)
        handled_so_far(icon)
        check(not visible_windows(name=TITLE), "a single click showed the window")
        mouse_at(*centre)
        click(1, repeat=2)
        window = wait_until("the main window", lambda: visible_windows(name=TITLE))[0]
        wait_until("the window to take the keyboard",
                   lambda: subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                                          text=True).stdout.strip() == str(window))
        screenshot(os.path.join(SHOTS, "2-shown.png"))

        # Type a target and press Enter: the handler gets it exactly; the window hides.
        target = "https://example.org/e2e path?q=a b&x=1#frag"
        type_text(target)
        screenshot(os.path.join(SHOTS, "3-typed.png"))
        key("Return")
        calls = wait_until("the handler's call", lambda: standins.calls("browser"))
        check(calls[0][1] == [target], f"handler received {calls[0][1]!r}")
        check(len(calls) == 1, f"handler called {len(calls)} times")
        wait_until("the window to hide", lambda: not visible_windows(name=TITLE))

        # A right click pops the menu at the cursor; closing it without a choice does nothing.
        menu = pop_tray_menu(icon)
        screenshot(os.path.join(SHOTS, "4-menu.png"))
        mx, my, mw, mh = geometry(menu)
        cx, cy = cursor()
        # Qt keeps menus out of the panel's strip, so the cursor on the icon may
        # sit up to the panel's height away from the menu's edge.
        dx = max(mx - cx, 0, cx - (mx + mw))
        dy = max(my - cy, 0, cy - (my + mh))
        check(dx <= 12 and dy <= 34, f"menu at {(mx, my, mw, mh)}, cursor at {(cx, cy)}")
        key("Escape")
        wait_until("the menu to close", lambda: menu not in visible_windows(classname="Quillfare"))
        handled_so_far(icon)
        check(launcher.poll() is None and not visible_windows(name=TITLE),
              "dismissing the menu changed something")

        # "S&alir" ends the program and the icon goes.
        pop_tray_menu(icon)
        key("a")
        check(launcher.wait(timeout=10) == 0, "the launcher did not end cleanly")
        wait_until("the icon to go", lambda: not tray_icons())
        screenshot(os.path.join(SHOTS, "5-gone.png"))
    finally:
        stop_process(launcher)
    print("e2e launcher: ok; screenshots in", SHOTS)
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Both programs as a screen reader meets them, over a private accessibility
bus: every control that takes the keyboard has a name, the windows have the
right roles, the chart's text reads from the page view in reading order, the
zoom and the page position are named values, a dialog opened by a reader's
action leaves the reader free, and the launcher's menu opened from its window
is in the tree."""
import os
import subprocess
import sys

import pyatspi

from atspi_helpers import (activate, application, children, describe, do_action, find, find_all,
                           first_chart_title, launcher_window, role, showing, text_of,
                           unnamed_focusable, value_of, wait_for, windows)
from xsession_helpers import check, key, screenshot, stop_process, wait_until

SHOTS = os.path.join(os.environ.get("QF_BINARY_DIR", "/tmp"), "e2e-shots", "a11y")
TITLE = "Gorvenne: El Gran Oraculo."


def no_unnamed(root, where):
    unnamed = unnamed_focusable(root)
    check(not unnamed, f"{where}: controls without a name: {unnamed}")


def check_selector(app, pid):
    frame = wait_for(app, "the selector as a frame", "frame", TITLE)
    no_unnamed(app, "selector")
    balloon = find(frame, "image")
    check(balloon is not None and balloon.name, "the balloon is not a named picture")
    names = [n.name for n in find_all(frame, "radio button")]
    check(names == ["0 Salir", "1 Construyendo", "2 Construyendo", "3 Existencialidad",
                    "4 Existencia"], f"radio items {names}")
    check(find(frame, "push button", "Ejercer") is not None, "no button \"Ejercer\"")

    # The first chart by keyboard alone: pick "0", step down to "3", Enter.
    activate(pid, TITLE)
    key("space", "Down", "Down", "Down")
    wait_until("\"3 Existencialidad\" chosen", lambda: find(
        frame, "radio button", "3 Existencialidad",
        lambda n: n.getState().contains(pyatspi.STATE_CHECKED)))
    key("Return")


def check_preview(app):
    caption = "Report Preview : " + first_chart_title()
    preview = wait_for(app, "the preview window", "frame", caption, timeout=20)
    page = wait_for(preview, "the page view with its text", "document frame",
                    predicate=lambda n: n.queryText().characterCount > 0)
    screenshot(os.path.join(SHOTS, "preview.png"))
    no_unnamed(app, "preview")

    # The chart's text, in reading order: its title at the top comes first.
    text = text_of(page)
    lines = text.split("\n")
    for line in ["Existencialidad del Gorvenne.", "Ciencia Talismanica Pentacular", "[Paraiso]"]:
        check(line in lines, f"the page view does not read {line!r}")
    check(lines.index("Existencialidad del Gorvenne.") < lines.index("[Paraiso]")
          < lines.index("Ciencia Talismanica Pentacular"), "the page is not read top down")

    # Zoom and page position: one named value each.
    zoom = find(preview, name="Zoom", predicate=lambda n: n.queryValue() is not None)
    check(zoom is not None and 5 <= value_of(zoom) <= 800, "no zoom value")
    position = find(preview, name="Page", predicate=lambda n: role(n) != "document frame")
    check(position is not None and value_of(position) == 1, "no page position value")
    check(position.description == "Page 1 of 1", f"page position says {position.description!r}")
    check(position.childCount == 0, "the page position's labels are read one by one")

    # A reader's press on a toolbar button that opens a box returns at once;
    # the box ("No printer is installed.": this session has none) comes after.
    setup = find(preview, "push button", "Printer setup…")
    check(setup is not None, "no toolbar button \"Printer setup…\"")
    took = do_action(setup, "Press")
    check(took < 3, f"pressing \"Printer setup…\" held the reader {took:.1f} s")
    box = wait_for(app, "the box after the press", predicate=lambda n: role(n) in (
        "dialog", "alert") and find(n, name="No printer is installed.") is not None)
    check(find(box, "push button") is not None, "the box has no button")
    key("Return")
    wait_until("the box to close", lambda: box not in windows(app))


def check_launcher():
    launcher, app, frame = launcher_window("a11y")
    try:
        no_unnamed(app, "launcher")
        field = find(frame, "combo box")
        check(field is not None and field.name == "Url Path", "the field is not named")
        check(find(frame, "push button", "Explorar") is not None, "Browse is not named")

        # Shift+F10 opens the window's menu: it is in the tree, under the window.
        activate(launcher.pid, "Quillfare 2013")
        key("shift+F10")
        menu = wait_for(frame, "the menu in the window's tree", "popup menu",
                        predicate=lambda n: showing(n) and find(n, name="Salir") is not None)
        screenshot(os.path.join(SHOTS, "launcher-menu.png"))
        check(menu in children(frame), f"{describe(menu)} is not one of the window's children")
        # "S&alir", the last item, ends the program.
        key("Up", "Return")
        launcher.wait(timeout=15)
    finally:
        stop_process(launcher)


def main():
    viewer = subprocess.Popen([os.environ["QF_CHARTVIEWER"]])
    try:
        app = application(viewer.pid)
        check_selector(app, viewer.pid)
        check_preview(app)
    finally:
        stop_process(viewer)
    check_launcher()
    print("a11y walk: both programs read as expected")


if __name__ == "__main__":
    try:
        main()
    except AssertionError as error:
        print("FAIL:", error, file=sys.stderr)
        sys.exit(1)

"""Both programs with the keyboard alone, on a real X server: the selector's
"Ejercer" with Enter, every command of the preview through its menus (Alt and
the menu's access key, then the command's), Escape leaving the search field
before the window, and the launcher's menu from its window with Shift+F10 and
the Menu key, down to "S&alir". The accessibility bus only watches: it tells
what each key did."""
import os
import re
import subprocess
import sys

import pyatspi

from atspi_helpers import (activate, application, extents, find, find_all, first_chart_title,
                           has_state, launcher_window, showing, value_of, wait_for)
from xsession_helpers import (check, key, process_windows, run, screenshot, stop_process,
                              type_text, wait_until)

SHOTS = os.path.join(os.environ.get("QF_BINARY_DIR", "/tmp"), "e2e-shots", "keyboard")
TITLE = "Gorvenne: El Gran Oraculo."


def menu(letter, item):
    """Alt and a menu's access key, then the command's."""
    key(f"alt+{letter}")
    key(item)


def dialog_comes_and_goes(pid, title):
    wait_until(f"the dialog {title!r}", lambda: process_windows(pid, f"^{re.escape(title)}$"))
    key("Escape")
    wait_until(f"the dialog {title!r} to close",
               lambda: not process_windows(pid, f"^{re.escape(title)}$"))


def focused(root, role_name, name=None):
    """The control of that role (and name) below root with the keyboard; Qt
    marks a list's current item focused too, so the role says which."""
    return find(root, role_name, name, lambda n: has_state(n, pyatspi.STATE_FOCUSED))


def check_preview(app, pid, caption):
    preview = wait_for(app, "the preview", "frame", caption, timeout=20)
    activate(pid, caption)
    zoom = wait_for(preview, "the zoom value", name="Zoom",
                    predicate=lambda n: n.queryValue() is not None)

    def zoom_is(what, test):
        wait_until(f"the zoom {what}", lambda: test(value_of(zoom)))

    # View: every zoom command.
    menu("v", "1")
    zoom_is("at 100 %", lambda v: v == 100)
    menu("v", "i")
    zoom_is("at 125 %", lambda v: v == 125)
    menu("v", "o")
    zoom_is("back at 100 %", lambda v: v == 100)
    menu("v", "w")
    zoom_is("at the page's width", lambda v: 10 < v < 100)
    width = value_of(zoom)
    menu("v", "f")
    zoom_is("fitting the page", lambda v: v < width)

    # View: the sheets' outlines over the page, on and off again.
    check(find(preview, "menu item", "Show sheets") is not None,
          "\"Show sheets\" is not in the menus")
    sheets = find(preview, "check box", "Show sheets")  # its toolbar button
    for shown in (True, False):
        menu("v", "s")
        wait_until(f"the sheets {'shown' if shown else 'hidden'}",
                   lambda: has_state(sheets, pyatspi.STATE_CHECKED) == shown)

    # Go: the last and the first page scroll the page to its foot and back
    # at 100 %; previous and next stay on the one page; go to page asks.
    menu("v", "1")
    zoom_is("at 100 %", lambda v: v == 100)
    page = find(preview, "document frame")
    scroll = wait_until("the page's vertical scroll bar", lambda: [
        s for s in find_all(page, "scroll bar")
        if s.queryValue().maximumValue > 0 and showing(s)
        and extents(s)[3] > extents(s)[2]])[0]  # taller than wide
    menu("g", "l")
    wait_until("the page's foot", lambda: value_of(scroll) == scroll.queryValue().maximumValue)
    menu("g", "f")
    wait_until("the page's top", lambda: value_of(scroll) == 0)
    position = find(preview, name="Page", predicate=lambda n: n.childCount == 0
                    and n.queryValue() is not None)
    menu("g", "n")
    menu("g", "p")
    check(value_of(position) == 1, "a one-page chart left page 1")
    menu("g", "g")
    dialog_comes_and_goes(pid, "Go to page")

    # Edit: find puts the keyboard in the field; next and previous step
    # through the matches; copy puts the page on the clipboard.
    menu("e", "f")
    wait_until("the keyboard in the search field",
               lambda: focused(preview, "text", "Find text"))
    type_text("ci")
    key("Return")
    status = wait_until("the first match", lambda: find(
        preview, predicate=lambda n: re.fullmatch(r"Match 1 of \d+", n.name or "")))
    total = int(status.name.split()[-1])
    check(total > 2, f"only {total} matches of \"ci\"")
    menu("e", "n")
    wait_until("the second match", lambda: find(preview, name=f"Match 2 of {total}"))
    menu("e", "v")
    wait_until("the first match again", lambda: find(preview, name=f"Match 1 of {total}"))
    # An empty clipboard first; xclip stays behind to own it, so it gets no pipes.
    subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
    menu("e", "c")
    wait_until("the page on the clipboard", lambda: "image/png" in run(
        "xclip", "-selection", "clipboard", "-t", "TARGETS", "-o", check=False))

    # File: without a printer, Print and Printer setup say so; save, load
    # and export ask for a file; cancel is there but off once the page is done.
    for letter in ("p", "t"):
        menu("f", letter)
        box = wait_for(app, "the box saying there is no printer",
                       predicate=lambda n: n.name == "No printer is installed." and showing(n))
        key("Return")
        wait_until("the box to close", lambda: not showing(box))
    for letter, title in (("s", "Save report"), ("l", "Load report"), ("e", "Export PDF"),
                          ("h", "Export sheets as PDF")):
        menu("f", letter)
        dialog_comes_and_goes(pid, title)
    cancel = find(preview, "menu item", "Cancel")
    check(cancel is not None and not has_state(cancel, pyatspi.STATE_ENABLED),
          "Cancel is not in the menu, or is on with the page done")
    key("Escape")  # its menu, if it stayed open

    # Escape: clears the search field, leaves it, then closes the window.
    menu("e", "f")
    wait_until("the keyboard in the search field",
               lambda: focused(preview, "text", "Find text"))
    type_text("dos")
    field = focused(preview, "text", "Find text")
    key("Escape")
    wait_until("the field cleared", lambda: field.queryText().characterCount == 0)
    check(process_windows(pid, f"^{re.escape(caption)}$"), "the first Escape closed the window")
    key("Escape")
    wait_until("the keyboard on the page", lambda: focused(preview, "document frame"))
    check(process_windows(pid, f"^{re.escape(caption)}$"), "the second Escape closed the window")
    screenshot(os.path.join(SHOTS, "preview-before-close.png"))
    menu("f", "o")
    wait_until("the preview to close", lambda: not process_windows(pid, f"^{re.escape(caption)}$"))


def check_chart_viewer():
    env = dict(os.environ, CUPS_SERVER="127.0.0.1:9")  # no print system
    viewer = subprocess.Popen([os.environ["QF_CHARTVIEWER"]], env=env)
    try:
        app = application(viewer.pid)
        activate(viewer.pid, TITLE)
        # "0 Salir" with Space, down to "3 Existencialidad", keypad Enter.
        key("space", "Down", "Down", "Down", "KP_Enter")
        check_preview(app, viewer.pid, "Report Preview : " + first_chart_title())
        # Back on the selector: "0 Salir" and Return end the program.
        activate(viewer.pid, TITLE)
        key("Up", "Up", "Up", "Return")
        viewer.wait(timeout=15)
    finally:
        stop_process(viewer)


def check_launcher():
    launcher, app, frame = launcher_window("keyboard")
    try:
        activate(launcher.pid, "Quillfare 2013")

        def popup_menu():
            return find(frame, "popup menu", predicate=lambda n: showing(n)
                        and find(n, name="Salir") is not None)

        # The Menu key on a button pops the window's menu; Escape closes it.
        key("Tab")
        wait_until("the keyboard on \"Explorar\"",
                   lambda: focused(frame, "push button", "Explorar"))
        key("Menu")
        wait_until("the menu from the Menu key", popup_menu)
        key("Escape")
        wait_until("the menu to close", lambda: not popup_menu())
        # Shift+F10 in the field too; "S&alir", the last item, ends the program.
        key("shift+Tab")
        key("shift+F10")
        wait_until("the menu from Shift+F10", popup_menu)
        key("Up", "Return")
        launcher.wait(timeout=15)
    finally:
        stop_process(launcher)


def main():
    check_chart_viewer()
    check_launcher()
    print("keyboard walk: every command reached")


if __name__ == "__main__":
    try:
        main()
    except AssertionError as error:
        print("FAIL:", error, file=sys.stderr)
        sys.exit(1)

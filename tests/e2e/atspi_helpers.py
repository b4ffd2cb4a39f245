"""The programs as a screen reader sees them: their accessible trees over the
session's accessibility bus (scripts/x-session.sh --a11y), read with pyatspi,
the client library Orca is built on. Needs Debian's python3-pyatspi, so these
tests run under /usr/bin/python3.
"""
import os
import re
import subprocess
import time

import pyatspi

from xsession_helpers import (process_windows, program_copy, run, stop_process, tray_icons,
                              wait_until)


def application(pid, timeout=20.0):
    """The accessible application of a process, once it shows a window."""
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:  # an application that just went away
                continue
        return None
    return wait_until(f"process {pid} on the accessibility bus", find, timeout=timeout)


def children(node):
    try:
        return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None]
    except Exception:  # a node that went away while being read
        return []


def walk(node, depth=0):
    """(node, depth) for the node and everything below it, depth first."""
    yield node, depth
    for child in children(node):
        yield from walk(child, depth + 1)


def role(node):
    return node.getRoleName()


def has_state(node, state):
    try:
        return node.getState().contains(state)
    except Exception:
        return False


def showing(node):
    return has_state(node, pyatspi.STATE_SHOWING)


def describe(node):
    path, up = [], node
    while up is not None and role(up) != "application":
        path.append(f"{role(up)} {up.name!r}")
        up = up.parent
    return " < ".join(path)


def unnamed_focusable(root):
    """Every control below root that takes the keyboard but has no name, as
    descriptions of where it is."""
    return [describe(node) for node, _ in walk(root)
            if has_state(node, pyatspi.STATE_FOCUSABLE) and not node.name.strip()]


def find_all(root, role_name=None, name=None, predicate=None):
    found = []
    for node, _ in walk(root):
        if role_name is not None and role(node) != role_name:
            continue
        if name is not None and node.name != name:
            continue
        if predicate is not None and not predicate(node):
            continue
        found.append(node)
    return found


def find(root, role_name=None, name=None, predicate=None):
    nodes = find_all(root, role_name, name, predicate)
    return nodes[0] if nodes else None


def wait_for(root, what, role_name=None, name=None, predicate=None, timeout=10.0):
    return wait_until(what, lambda: find(root, role_name, name, predicate), timeout=timeout)


def windows(app):
    """The application's top-level windows (frames and dialogs) that are shown."""
    return [w for w in children(app) if showing(w)]


def extents(node):
    """(x, y, width, height) of a node on the screen."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def text_of(node):
    """All the text a node's text interface holds."""
    text = node.queryText()
    return text.getText(0, text.characterCount)


def value_of(node):
    return node.queryValue().currentValue


def do_action(node, action_name):
    """Runs a node's named action as a reader would; returns how long the call
    took, in seconds."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if action_name not in names:
        raise AssertionError(f"{describe(node)} has no action {action_name!r}: {names}")
    start = time.monotonic()
    action.doAction(names.index(action_name))
    return time.monotonic() - start


def first_chart_title():
    """The first chart's title, as its document gives it."""
    source = os.path.join(os.environ["QF_SOURCE_DIR"], "chartviewer/charts/firstchart.cpp")
    with open(source, encoding="utf-8") as f:
        return re.search(r'\.reportTitle\s*=\s*"((?:[^"\\]|\\.)*)"', f.read()).group(1)


def activate(pid, title):
    """Gives the program's window of that title the keyboard; its X id."""
    window = wait_until(f"the window {title!r}",
                        lambda: process_windows(pid, f"^{re.escape(title)}$"))[0]
    run("xdotool", "windowactivate", "--sync", str(window))
    return window


def launcher_window(tag):
    """A copy of the launcher started in a folder of its own, its window shown:
    (process, its accessible application, the window's frame). It starts in
    the tray, with no window for the bus to list; a second start shows the
    running copy's window, with the keyboard."""
    folder = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"{tag}-launcher-{os.getpid()}")
    program = program_copy(os.environ["QF_LAUNCHER"], folder)
    launcher = subprocess.Popen([program])
    try:
        wait_until("the tray icon", tray_icons, timeout=30)
        subprocess.run([program], timeout=20, check=True)
        app = application(launcher.pid)
        frame = wait_for(app, "the launcher's window", "frame", "Quillfare 2013",
                         predicate=showing)
    except BaseException:
        stop_process(launcher)
        raise
    return launcher, app, frame

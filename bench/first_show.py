#!/usr/bin/env python3
"""Super+R to the launcher's window shown with the keyboard: the first time
after the launcher started against the times after, on the real program under
a private X session (Xvfb, openbox, trayer).

Each run starts the launcher afresh, waits until its icon is in the tray and
6 s more (the launcher prepares its window's first showing 5 s after its
start; with --early, 1 s more, before that), then presses Super+R through XTest and times, in this process, until the window
manager names the launcher's window as the active one (_NET_ACTIVE_WINDOW on
the root window) and the window is viewable. Super+R again hides it; then three more showings, each after
the window hid, are the warm ones. Prints the medians of the first and the warm
showings and their ratio (target: at most 1.5). Build first:
scripts/build.sh release.

    bench/first_show.py [build folder] [runs] [--early]
"""
import ctypes
import ctypes.util
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

PROPERTY_NOTIFY = 28
PROPERTY_CHANGE_MASK = 1 << 22
TITLE = b"Quillfare 2013"
MAP_STATE_OFFSET = 92  # of map_state in XWindowAttributes, on 64-bit Linux
IS_VIEWABLE = 2
WARM = 3


class X:
    """Just enough of Xlib and XTest: keys pressed, and the active window."""

    def __init__(self):
        xlib = self.xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XFlush", "XPending", "XConnectionNumber"):
            getattr(xlib, name).argtypes = [ctypes.c_void_p]
        xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XStringToKeysym.restype = ctypes.c_ulong
        xlib.XStringToKeysym.argtypes = [ctypes.c_char_p]
        xlib.XKeysymToKeycode.restype = ctypes.c_ubyte
        xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        xlib.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        xlib.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                    ctypes.POINTER(ctypes.c_char_p)]
        xlib.XFree.argtypes = [ctypes.c_void_p]
        xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        # A window named by the property may be gone already: ignore such errors.
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self._ignore_errors = handler_type(lambda display, error: 0)
        xlib.XSetErrorHandler.argtypes = [handler_type]
        xlib.XSetErrorHandler(self._ignore_errors)
        self.display = xlib.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display")
        self.root = xlib.XDefaultRootWindow(self.display)
        self.active_atom = xlib.XInternAtom(self.display, b"_NET_ACTIVE_WINDOW", 0)
        self.fd = xlib.XConnectionNumber(self.display)
        self.event = ctypes.create_string_buffer(192)  # sizeof(XEvent)
        xlib.XSelectInput(self.display, self.root, PROPERTY_CHANGE_MASK)
        xlib.XSync(self.display, 1)
        self.keys = [xlib.XKeysymToKeycode(self.display, xlib.XStringToKeysym(name))
                     for name in (b"Super_L", b"r")]

    def viewable(self, window):
        attributes = ctypes.create_string_buffer(256)  # XWindowAttributes
        if not self.xlib.XGetWindowAttributes(self.display, window, attributes):
            return False
        return ctypes.c_int.from_buffer(attributes, MAP_STATE_OFFSET).value == IS_VIEWABLE

    def active_is_launcher(self):
        kind, form, count, rest = (ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(),
                                   ctypes.c_ulong())
        data = ctypes.c_void_p()
        if self.xlib.XGetWindowProperty(self.display, self.root, self.active_atom, 0, 1, 0, 33,
                                        kind, form, count, rest, data) != 0 or not data.value:
            return False
        window = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if count.value else 0
        self.xlib.XFree(data)
        name = ctypes.c_char_p()
        if not window or not self.xlib.XFetchName(self.display, window, ctypes.byref(name)):
            return False
        found = name.value == TITLE
        self.xlib.XFree(name)
        # The window manager may leave a window that hid named as active.
        return found and self.viewable(window)

    def _active_changed(self):
        changed = False
        while self.xlib.XPending(self.display):
            self.xlib.XNextEvent(self.display, self.event)
            if ctypes.c_int.from_buffer(self.event).value == PROPERTY_NOTIFY:
                changed = True  # which property: asked below
        return changed

    def super_r_until(self, shown, timeout=10.0):
        """Presses Super+R; milliseconds until the launcher's window is, or is
        no longer, the active one."""
        self._active_changed()
        start = time.monotonic_ns()
        for keycode, down in ((self.keys[0], 1), (self.keys[1], 1), (self.keys[1], 0),
                              (self.keys[0], 0)):
            self.xtst.XTestFakeKeyEvent(self.display, keycode, down, 0)
        self.xlib.XFlush(self.display)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self._active_changed()
            if self.active_is_launcher() == shown:
                return (time.monotonic_ns() - start) / 1e6
            select.select([self.fd], [], [], 0.0005)  # the measurer's own poll, every 0.5 ms
        raise AssertionError("the window did not " + ("show" if shown else "hide"))


def main():
    if not os.environ.get("DISPLAY"):
        os.execv(os.path.join(HERE, "..", "scripts", "x-session.sh"),
                 ["x-session.sh", sys.executable, *sys.argv])
    args = [a for a in sys.argv[1:] if a != "--early"]
    pause = 1.0 if "--early" in sys.argv else 6.0
    build = os.path.abspath(args[0] if args else os.path.join(HERE, "..", "build"))
    runs = int(args[1]) if len(args) > 1 else 15
    from xsession_helpers import children_named, program_copy, stop_process, wait_until

    x = X()
    first, warm = [], []
    work = tempfile.mkdtemp(prefix="qf-firstshow-", dir=os.environ.get("HOME"))
    # A copy in a folder of its own (on a path no other user could change)
    # keeps its settings file there.
    program = program_copy(os.path.join(build, "launcher", "Quillfare"), os.path.join(work, "program"))
    for i in range(runs + 1):  # the first run warms the disk cache up
        launcher = subprocess.Popen([program], cwd=work)
        try:
            wait_until("the tray icon", lambda: children_named("panel", "Quillfare"), timeout=20)
            time.sleep(pause)
            times = [x.super_r_until(shown=True)]
            for _ in range(WARM):
                time.sleep(0.3)
                x.super_r_until(shown=False)
                time.sleep(0.3)
                times.append(x.super_r_until(shown=True))
        finally:
            stop_process(launcher)
        if i > 0:
            first.append(times[0])
            warm.extend(times[1:])
        time.sleep(0.3)

    print(f"Super+R to the window active, real program under Xvfb, {runs} starts,"
          f" the first press {pause:.0f} s after the icon is in place")
    f, w = statistics.median(first), statistics.median(warm)
    print(f"  first after start  median {f:6.1f} ms  (min {min(first):5.1f}, max {max(first):6.1f})")
    print(f"  warm               median {w:6.1f} ms  (min {min(warm):5.1f}, max {max(warm):6.1f})")
    print(f"  ratio first / warm {f / w:4.2f}   (target: at most 1.5)")
    return 0


if __name__ == "__main__":
    sys.exit(main())

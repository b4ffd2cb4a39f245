#!/usr/bin/env python3
"""Time from Enter to the launcher's window hidden, for four kinds of target,
on the real program under a private X session.

The desktop's default handlers are recording stand-ins (desktop entries and a
mimeapps.list in temporary XDG folders, as the end-to-end tests use): a web
address whose handler stays open until the run ends, a text document, a
folder, and against them a program on PATH, started directly. The kinds are
taken in turn, so all see the same machine load; each run shows the window,
types the target, presses Enter through XTest and waits for the window's
UnmapNotify, both timed in this process. Prints medians and each kind's ratio
to the program target (target: at most 1.5). Build first:
scripts/build.sh release.

    bench/enter_to_hidden.py [build folder] [runs]
"""
import ctypes
import ctypes.util
import os
import select
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

UNMAP_NOTIFY = 18
STRUCTURE_NOTIFY_MASK = 1 << 17


class X:
    """Just enough of Xlib and XTest: a key press and the window's UnmapNotify."""

    def __init__(self):
        self.xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XFlush", "XSync", "XPending", "XConnectionNumber", "XCloseDisplay"):
            getattr(self.xlib, name).argtypes = [ctypes.c_void_p] + (
                [ctypes.c_int] if name == "XSync" else [])
        self.xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.xlib.XStringToKeysym.restype = ctypes.c_ulong
        self.xlib.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.xlib.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.display = self.xlib.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display")
        self.fd = self.xlib.XConnectionNumber(self.display)
        self.event = ctypes.create_string_buffer(192)  # sizeof(XEvent)

    def watch(self, window):
        self.xlib.XSelectInput(self.display, window, STRUCTURE_NOTIFY_MASK)
        self.xlib.XSync(self.display, 1)  # and drop what came before

    def _events(self):
        while self.xlib.XPending(self.display):
            self.xlib.XNextEvent(self.display, self.event)
            yield ctypes.c_int.from_buffer(self.event).value

    def enter_until_unmapped(self, timeout=10.0):
        """Presses and releases Return; milliseconds until the watched window unmaps."""
        list(self._events())
        keycode = self.xlib.XKeysymToKeycode(self.display, self.xlib.XStringToKeysym(b"Return"))
        start = time.monotonic_ns()
        self.xtst.XTestFakeKeyEvent(self.display, keycode, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, keycode, 0, 0)
        self.xlib.XFlush(self.display)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if UNMAP_NOTIFY in self._events():
                return (time.monotonic_ns() - start) / 1e6
            select.select([self.fd], [], [], max(0.0, deadline - time.monotonic()))
        raise AssertionError("the window did not hide")


def main():
    if not os.environ.get("DISPLAY"):
        os.execv(os.path.join(HERE, "..", "scripts", "x-session.sh"),
                 ["x-session.sh", sys.executable, *sys.argv])
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build"))
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    os.environ.setdefault("QF_LAUNCHER", os.path.join(build, "launcher", "Quillfare"))

    from e2e_recentlist import show_window, tray_icon
    from xsession_helpers import (check, key, launcher_with_standins, stop_process, type_text,
                                  wait_until)
    import subprocess

    standins, work, program = launcher_with_standins()
    standins.add("qfbenchtool")
    document = os.path.join(standins.dir, "notes.txt")
    with open(document, "w") as f:
        f.write("notes\n")
    folder = os.path.join(standins.dir, "papers") + "/"
    os.makedirs(folder)
    # Each target as typed, with the stand-in that must receive it. None of
    # them has a completion to offer, so no list is shown.
    kinds = {
        "program on PATH": ("qfbenchtool", "qfbenchtool"),
        "web address (handler stays open)": ("https://example.org/stays-open", "browser"),
        "text document": (document, "editor"),
        "folder": (folder, "files"),
    }
    standins.hold("browser")
    x = X()
    launcher = subprocess.Popen([program], cwd=work, env=standins.environment())
    times = {name: [] for name in kinds}
    try:
        tray_icon()
        x.watch(show_window())
        names = list(kinds)
        for i in range(runs + 1):  # the first round warms up
            for name in names[i % len(names):] + names[:i % len(names)]:
                target, handler = kinds[name]
                before = len(standins.calls(handler))
                show_window()
                key("ctrl+a")
                type_text(target)
                time.sleep(0.3)  # typing settles: completions looked for, nothing shown
                ms = x.enter_until_unmapped()
                wait_until(f"the {handler}'s call",
                           lambda: len(standins.calls(handler)) > before)
                if i > 0:
                    times[name].append(ms)
                time.sleep(0.2)
        check(launcher.poll() is None, "the launcher ended")
    finally:
        standins.release("browser")
        stop_process(launcher)

    print(f"Enter to the window hidden, real program under Xvfb, {runs} runs each")
    base = statistics.median(times["program on PATH"])
    for name, values in times.items():
        median = statistics.median(values)
        print(f"  {name:34s} median {median:6.1f} ms  (min {min(values):5.1f}, max {max(values):6.1f})"
              f"   ratio to the program {median / base:4.2f}")
    print("  (target: each kind at most 1.5 times the program's median)")
    return 0


if __name__ == "__main__":
    sys.exit(main())

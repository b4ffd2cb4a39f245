"""Super+R held by another program before the launcher starts, as on Xfce,
whose settings daemon grabs it for its application finder at sign-in: the
launcher tells the user once, through the desktop's notification service (a
stand-in on the session bus), naming the key, the program Xfce's shortcuts bind
it to and the settings line to change; a later start with the same key tells
nothing again. The key is held by an X client of this test's own."""
import ctypes
import ctypes.util
import os
import select
import subprocess
import sys
import time

from xsession_helpers import (check, launcher_with_standins, stop_process, tray_icon,
                              visible_windows, wait_until)

TITLE = "Quillfare 2013"
MOD4 = 1 << 6
XFCE_SHORTCUTS = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-keyboard-shortcuts" version="1.0">
  <property name="commands" type="empty">
    <property name="default" type="empty">
      <property name="&lt;Alt&gt;F2" type="string" value="xfce4-appfinder --collapsed"/>
      <property name="&lt;Super&gt;r" type="string" value="xfce4-appfinder -c"/>
    </property>
  </property>
</channel>
"""


class KeyHolder:
    """An X client that grabs Super+R on the root window and keeps it."""

    def __init__(self):
        xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        xlib.XStringToKeysym.restype = ctypes.c_ulong
        xlib.XStringToKeysym.argtypes = [ctypes.c_char_p]
        xlib.XKeysymToKeycode.restype = ctypes.c_ubyte
        xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        xlib.XGrabKey.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint, ctypes.c_ulong,
                                  ctypes.c_int, ctypes.c_int, ctypes.c_int]
        xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xlib = xlib
        self.display = xlib.XOpenDisplay(None)
        code = xlib.XKeysymToKeycode(self.display, xlib.XStringToKeysym(b"r"))
        xlib.XGrabKey(self.display, code, MOD4, xlib.XDefaultRootWindow(self.display), 1, 1, 1)
        xlib.XSync(self.display, 0)


class Notices:
    def __init__(self):
        self.process = subprocess.Popen(
            [os.path.join(os.environ["QF_E2E_HELPERS"], "helper_notifications")],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.lines = []
        self._partial = b""
        self.wait_for(lambda: "ready" in self.lines, "ready")

    def read(self, timeout):
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        if ready:
            *complete, self._partial = (
                self._partial + os.read(self.process.stdout.fileno(), 65536)).split(b"\n")
            self.lines += [line.decode() for line in complete]

    def wait_for(self, predicate, what, timeout=20):
        deadline = time.monotonic() + timeout
        while not predicate():
            if time.monotonic() > deadline:
                raise AssertionError(f"the notification service never saw {what}: {self.lines}")
            self.read(0.2)

    def notices(self):
        return [line[len("notify "):] for line in self.lines if line.startswith("notify ")]

    def stop(self):
        self.process.stdin.close()
        self.process.wait(timeout=5)


def started(program, work, environment):
    """The launcher, up to its window shown by a second start: by then its
    start, the key's grab and what it told of it, is long over."""
    launcher = subprocess.Popen([program], cwd=work, env=environment)
    tray_icon()
    subprocess.run([program], cwd=work, env=environment, check=True)
    wait_until("the window", lambda: visible_windows(name=TITLE))
    return launcher


def main():
    holder = KeyHolder()
    notices = Notices()
    launcher = None
    try:
        standins, work, program = launcher_with_standins()
        environment = standins.environment()
        environment["XDG_CURRENT_DESKTOP"] = "XFCE"
        channel = os.path.join(environment["XDG_CONFIG_DIRS"],
                               "xfce4/xfconf/xfce-perchannel-xml/xfce4-keyboard-shortcuts.xml")
        os.makedirs(os.path.dirname(channel), exist_ok=True)
        with open(channel, "w") as file:
            file.write(XFCE_SHORTCUTS)
        settings = os.path.join(os.path.dirname(program), "Quillfare.ini")

        launcher = started(program, work, environment)
        notices.wait_for(lambda: notices.notices(), "a notice")
        told = notices.notices()
        check(len(told) == 1, f"told {told!r}")
        summary, body = told[0].split("\t", 1)
        for part in ["Super+R", "xfce4-appfinder -c", "Hotkey=Meta+R", "[Options]", settings]:
            check(part in summary + " " + body, f"{part!r} missing from the notice {told[0]!r}")
        stop_process(launcher)
        with open(settings, encoding="utf-8") as file:
            check("HotkeyTakenTold=Meta+R" in file.read(), "the settings file does not remember it")

        # The next start, with the key still held: nothing told.
        launcher = started(program, work, environment)
        notices.read(0.5)
        check(len(notices.notices()) == 1, f"told again: {notices.notices()!r}")
    finally:
        stop_process(launcher)
        notices.stop()
    del holder
    print("e2e shortcut taken: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Helpers for end-to-end tests inside scripts/wayland-session.sh: screenshots
through weston's screenshooter, what the programs told the compositor (weston's
protocol log), the desktop colour and scale, and programs started on Wayland
alone. With --seat, xdotool drives the pointer and keyboard of weston's seat
through the private X server that weston draws into."""
import atexit
import glob
import os
import re
import shutil
import subprocess
import tempfile
import threading

from xsession_helpers import ScreenPixels, wait_until

SCALE = int(os.environ.get("QF_WAYLAND_SCALE", "1"))
SHOTS = os.path.join(os.environ.get("QF_BINARY_DIR", "/tmp"), "e2e-shots")


_SHOT_FOLDER = tempfile.mkdtemp(prefix="qf-shots-")
atexit.register(shutil.rmtree, _SHOT_FOLDER, True)


def desktop_colour():
    value = int(os.environ["QF_WAYLAND_DESKTOP"], 16)
    return (value >> 16 & 255, value >> 8 & 255, value & 255)


def program_environment(**extra):
    """The environment for a program under test: Wayland only, never the X
    server that carries the seat."""
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env["QT_QPA_PLATFORM"] = "wayland"
    env.update(extra)
    return env


def use_seat():
    """Points xdotool (in this process only) at the seat's X server."""
    os.environ["DISPLAY"] = os.environ["QF_SEAT_DISPLAY"]


def _screenshot_somewhere():
    """Takes a screenshot nobody looks at, for the protocol it makes."""
    subprocess.run(["weston-screenshooter"], cwd=tempfile.mkdtemp(dir=_SHOT_FOLDER),
                   capture_output=True)
    return False


class Shot:
    """One screenshot of the whole output, in device pixels; `png` is its file
    while the test runs. Its pixels and content box are read when first asked
    for (at scale 2 each costs a while)."""

    def __init__(self, save_as=None):
        folder = tempfile.mkdtemp(dir=_SHOT_FOLDER)
        subprocess.run(["weston-screenshooter"], cwd=folder, check=True, capture_output=True,
                       timeout=60)
        self.png = glob.glob(os.path.join(folder, "*.png"))[0]
        if save_as:
            self.keep(save_as)
        self._pixels = None
        self._content = False

    @property
    def pixels(self):
        if self._pixels is None:
            self._pixels = ScreenPixels(subprocess.run(
                ["convert", self.png, "-depth", "8", "ppm:-"], capture_output=True,
                check=True).stdout)
        return self._pixels

    @property
    def content(self):
        if self._content is False:
            self._content = self._content_box()
        return self._content

    def keep(self, path):
        """Copies the screenshot to `path`, for a look after the test."""
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shutil.copyfile(self.png, path)

    def _content_box(self):
        """(left, top, right, bottom) of everything that is not desktop, or None."""
        border = "#%02x%02x%02x" % desktop_colour()
        box = subprocess.run(["convert", self.png, "-bordercolor", border, "-border", "1",
                              "-fuzz", "0", "-format", "%@", "info:"],
                             capture_output=True, text=True).stdout
        width, height, left, top = map(int, re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", box).groups())
        if width == 0 or height == 0:
            return None  # nothing but the desktop
        return left - 1, top - 1, left - 1 + width, top - 1 + height

    def colour_box(self, colour):
        """(left, top) of the bounding box of one colour's pixels, or None."""
        box = subprocess.run(["convert", self.png, "-fill", "black", "+opaque",
                              "#%02x%02x%02x" % colour, "-bordercolor", "black", "-border", "1",
                              "-format", "%@", "info:"], capture_output=True, text=True).stdout
        width, height, left, top = map(int, re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", box).groups())
        return (left - 1, top - 1) if width and height else None

    def pixel(self, x, y):
        return self.pixels.pixel(x, y)


def wait_for_shot(what, predicate, timeout=15.0):
    """Screenshots until predicate(shot) holds; returns that shot."""
    return wait_until(what, lambda: (lambda s: s if predicate(s) else None)(Shot()),
                      timeout=timeout, step=0.2)


def wait_for_settled_shot(what, predicate=lambda shot: True, timeout=20.0):
    """Screenshots until two in a row are the same (nothing is being drawn)
    and predicate(shot) holds; returns that shot."""
    last = [None]

    def settled(shot):
        with open(shot.png, "rb") as f:
            image = f.read()  # the same pixels make the same file
        same = image == last[0]
        last[0] = image
        return same and predicate(shot)

    return wait_for_shot(what, settled, timeout=timeout)


class Protocol:
    """What every client asks of the compositor, read from weston's protocol
    log while this runs: windows with their titles, mapped or not, and the
    input region each surface set last; and which surface has the keyboard."""

    LINE = re.compile(r"client (0x[0-9a-f]+) rq (\w+)@(\d+)\.(\w+)\((.*)\)$")
    KEYBOARD = re.compile(r"client (0x[0-9a-f]+) ev wl_keyboard@\d+\.(enter|leave)\(\d+, "
                          r"wl_surface@(\d+)")

    def __init__(self):
        self.process = subprocess.Popen(["weston-debug", "proto"], stdout=subprocess.PIPE,
                                         stderr=subprocess.DEVNULL, text=True)
        self.lock = threading.Lock()
        self.titles = {}    # (client, surface) -> title
        self.mapped = set()  # (client, surface) that attached a buffer
        self.inputs = {}    # (client, surface) -> [(x, y, w, h)]
        self.keyboard = None  # (client, surface) that has the keyboard
        self._regions, self._xdg, self._toplevels = {}, {}, {}
        self._lines = 0
        threading.Thread(target=self._read, daemon=True).start()
        # Subscribed before anything starts: a client of our own shows in the log.
        wait_until("weston's protocol log", lambda: self._lines or _screenshot_somewhere())

    def _read(self):
        for line in self.process.stdout:
            self._lines += 1
            m = self.LINE.search(line.rstrip("\n"))
            if m:
                with self.lock:
                    self._take(*m.groups())
            m = self.KEYBOARD.search(line)
            if m:
                with self.lock:
                    client, what, surface = m.groups()
                    if what == "enter":
                        self.keyboard = (client, surface)
                    elif self.keyboard == (client, surface):
                        self.keyboard = None

    def _take(self, client, interface, number, request, args):
        ids = re.findall(r"(\w+)@(\d+)", args)
        key = lambda i: (client, i)
        if request == "create_region":
            self._regions[key(ids[0][1])] = []
        elif interface == "wl_region" and request == "add":
            self._regions.setdefault(key(number), []).append(tuple(map(int, args.split(", "))))
        elif request == "set_input_region":
            self.inputs[key(number)] = list(self._regions.get(key(ids[0][1]), [])) if ids else None
        elif request == "get_xdg_surface":
            self._xdg[key(ids[0][1])] = key(ids[1][1])
        elif request == "get_toplevel":
            self._toplevels[key(ids[0][1])] = self._xdg.get(key(number))
        elif interface == "xdg_toplevel" and request == "set_title":
            surface = self._toplevels.get(key(number))
            if surface:
                self.titles[surface] = re.match(r'"(.*)"$', args).group(1)
        elif interface == "xdg_toplevel" and request == "destroy":
            self.mapped.discard(self._toplevels.pop(key(number), None))
        elif interface == "wl_surface" and request == "destroy":
            self.mapped.discard(key(number))
            self.titles.pop(key(number), None)
        elif interface == "wl_surface" and request == "attach":
            if ids and ids[0][0] == "wl_buffer":
                self.mapped.add(key(number))
            else:
                self.mapped.discard(key(number))

    def windows(self, title, prefix=False):
        """Surfaces of mapped top-level windows with that title (or one that
        starts with it)."""
        with self.lock:
            return [s for s, t in self.titles.items()
                    if (t.startswith(title) if prefix else t == title) and s in self.mapped]

    def toplevels(self, client):
        """Mapped top-level windows of one client."""
        with self.lock:
            return [s for s in self._toplevels.values() if s and s[0] == client and s in self.mapped]

    def has_keyboard(self, surface):
        with self.lock:
            return self.keyboard == surface

    def input_region(self, surface):
        with self.lock:
            return self.inputs.get(surface)

    def forget(self):
        """Drops what is known so far, once the programs that told it have ended
        (a client that goes says nothing of its windows)."""
        with self.lock:
            self.titles.clear()
            self.mapped.clear()
            self.inputs.clear()

    def stop(self):
        self.process.kill()
        self.process.wait()


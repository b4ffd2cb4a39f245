"""Small helpers for end-to-end tests run inside scripts/x-session.sh.

Mouse and keys go through xdotool, pixels come from ImageMagick's `import`.
"""

import subprocess
import time


def xdotool(*args):
    """Runs xdotool and returns its output."""
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    return result.stdout


def wait_until(predicate, what, timeout=10.0, interval=0.05):
    """Polls predicate until it returns something true and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(interval)


def find_windows(name=None, pid=None, visible=True):
    """Window ids matching a name pattern (regular expression) and/or a process."""
    args = ["search", "--all"]
    if visible:
        args.append("--onlyvisible")
    if pid is not None:
        args += ["--pid", pid]
    if name is not None:
        args += ["--name", name]
    elif pid is None:
        args += ["--name", "."]
    return [int(w) for w in xdotool(*args).split()]


def window_name(window):
    return xdotool("getwindowname", window).rstrip("\n")


def window_geometry(window):
    """(x, y, width, height) of a window on the screen."""
    values = {}
    for line in xdotool("getwindowgeometry", "--shell", window).splitlines():
        key, _, value = line.partition("=")
        values[key] = int(value) if value.lstrip("-").isdigit() else value
    return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]


def click(x, y, button=1):
    xdotool("mousemove", "--sync", x, y)
    xdotool("click", button)


def drag(start, end, button=1, steps=12, pause=0.03):
    """Presses a button at start, moves to end in steps and releases it there."""
    xdotool("mousemove", "--sync", *start)
    xdotool("mousedown", button)
    time.sleep(0.2)  # a window manager's move starts after the press reaches it
    for i in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * i // steps
        y = start[1] + (end[1] - start[1]) * i // steps
        xdotool("mousemove", x, y)
        time.sleep(pause)
    time.sleep(0.2)
    xdotool("mouseup", button)
    time.sleep(0.2)


class Screenshot:
    """The whole screen as it is now; pixel(x, y) gives (red, green, blue)."""

    def __init__(self, path=None):
        data = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                              capture_output=True, check=True).stdout
        header = []
        pos = 0
        while len(header) < 4:  # magic, width, height, maximum
            while data[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            header.append(data[pos:end])
            pos = end
        self.width, self.height = int(header[1]), int(header[2])
        self.pixels = data[pos + 1:]
        if path:
            subprocess.run(["convert", "ppm:-", path], input=data, check=True)

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

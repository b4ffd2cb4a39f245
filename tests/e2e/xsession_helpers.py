"""Small helpers for end-to-end tests inside scripts/x-session.sh.

Generic on purpose: X window lookup, waiting, mouse and keys through xdotool,
screenshots, and recording stand-ins for outside programs on a private PATH
and for the desktop's default handlers.
"""
import contextlib
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import time

sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import xselection  # noqa: E402


def run(*args, check=True):
    """Runs a command and returns its standard output as text."""
    done = subprocess.run(args, capture_output=True, text=True)
    if check and done.returncode != 0:
        raise RuntimeError(f"{args} failed ({done.returncode}): {done.stderr.strip()}")
    return done.stdout


@contextlib.contextmanager
def running(args, **popen):
    """Starts a program and yields its Popen; kills it on the way out if it is still running."""
    process = subprocess.Popen(args, **popen)
    try:
        yield process
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def wait_until(what, predicate, timeout=10.0, step=0.1):
    """Polls predicate() until it returns something truthy; fails with `what`."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(step)


def stop_process(process, timeout=5):
    """Ends a process this test started (if it still runs) and reaps it."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def selection_owner(selection):
    """The window that owns an X selection, 0 for none."""
    return xselection.owner(selection)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def visible_windows(name=None, classname=None):
    """Ids of mapped windows matching a title or class name."""
    args = ["xdotool", "search", "--onlyvisible"]
    if name is not None:
        args += ["--name", f"^{re.escape(name)}$"]
    if classname is not None:
        args += ["--classname", classname]
    return [int(w) for w in run(*args, check=False).split()]


def geometry(window):
    """(x, y, width, height) of a window on the screen."""
    info = run("xwininfo", "-id", str(window))
    get = lambda key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
    return (get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height"))


def process_windows(pid, name_pattern=None):
    """Ids of mapped windows of one process, optionally whose title matches a
    regular expression."""
    args = ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid)]
    args += ["--name", name_pattern if name_pattern is not None else "."]
    return [int(w) for w in run(*args, check=False).split()]


def window_name(window):
    return run("xdotool", "getwindowname", str(window), check=False).rstrip("\n")


def override_redirect(window):
    """Whether a window bypasses the window manager (popups, menus, tips)."""
    return "Override Redirect State: yes" in run("xwininfo", "-id", str(window), check=False)


def window_type(window):
    return run("xprop", "-id", str(window), "_NET_WM_WINDOW_TYPE", check=False)


def popup_windows(classname, exclude=()):
    """Mapped popup windows (menus) of a program, tooltips left out."""
    return [win for win in visible_windows(classname=classname)
            if win not in exclude and override_redirect(win)
            and "_NET_WM_WINDOW_TYPE_TOOLTIP" not in window_type(win)]


def tree():
    """The window tree as (depth, id, name) rows."""
    # A window that goes while xwininfo walks the tree makes it fail: walk again.
    for attempt in range(20):
        done = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True)
        if done.returncode == 0:
            break
        time.sleep(0.05)
    else:
        raise RuntimeError(f"xwininfo -root -tree keeps failing: {done.stderr.strip()}")
    rows = []
    for line in done.stdout.splitlines():
        m = re.match(r"^(\s*)(0x[0-9a-f]+) (\"[^\"]*\"|\(has no name\))", line)
        if m:
            rows.append((len(m.group(1)), int(m.group(2), 16), m.group(3).strip('"')))
    return rows


def children_named(parent_name, child_name):
    """Ids of windows called child_name anywhere below a window called parent_name."""
    found, inside = [], None
    for depth, window, name in tree():
        if inside is not None and depth <= inside:
            inside = None
        if inside is None and name == parent_name:
            inside = depth
        elif inside is not None and name == child_name:
            found.append(window)
    return found


def mouse_at(x, y):
    run("xdotool", "mousemove", str(x), str(y))


def drag(start, end, button=1, steps=12, arrived=None, still=None):
    """Presses a button at start, moves to end in steps and releases it there.
    arrived(): whether the window has followed the pointer to the end; the
    button is let go only then. A window manager's or compositor's move begins
    once the program has had the press and asked for it, and motion before
    that is lost to it, so the pointer is nudged at the end until the window
    follows.
    still(): for a drag that must move nothing, whether the window is where it
    was, asked once the button is let go; it is held at the end, the pointer
    nudged, for STILL_SECONDS first, longer than a move takes to begin on a
    loaded machine."""
    run("xdotool", "mousemove", "--sync", str(start[0]), str(start[1]))
    run("xdotool", "mousedown", str(button))
    try:
        for i in range(1, steps + 1):
            mouse_at(start[0] + (end[0] - start[0]) * i // steps,
                     start[1] + (end[1] - start[1]) * i // steps)

        def nudge():
            mouse_at(end[0] + 1, end[1])
            mouse_at(*end)

        if arrived is not None:
            wait_until(f"the window to follow a drag from {start} to {end} with button {button}",
                       lambda: arrived() or nudge(), timeout=15)
        if still is not None:
            deadline = time.monotonic() + STILL_SECONDS
            while time.monotonic() < deadline:
                nudge()
                time.sleep(0.1)
    finally:
        run("xdotool", "mouseup", str(button))
    if still is not None:
        check(still(), f"a drag from {start} to {end} with button {button} moved the window")


# How long a drag that must move nothing is watched: a move asked for by the
# press begins well within it even on a loaded machine.
STILL_SECONDS = 2.0


def cursor():
    out = run("xdotool", "getmouselocation", "--shell")
    values = dict(line.split("=") for line in out.split())
    return int(values["X"]), int(values["Y"])


def click(button=1, repeat=1):
    run("xdotool", "click", "--repeat", str(repeat), "--delay", "80", str(button))


def key(*names):
    run("xdotool", "key", "--delay", "30", *names)


def type_text(text):
    run("xdotool", "type", "--delay", "20", "--", text)


def screenshot(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    run("import", "-window", "root", path)
    return path


class ScreenPixels:
    """The whole screen as it is now, or the PPM image `data`; pixel(x, y) gives
    (red, green, blue)."""

    def __init__(self, data=None):
        if data is None:
            data = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                                  capture_output=True, check=True).stdout
        fields, pos = [], 0
        while len(fields) < 4:  # magic, width, height, maximum value
            while data[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])


def settled_screen(what, predicate=lambda shot: True, timeout=20.0):
    """ScreenPixels once two taken in a row are the same (nothing is being
    drawn) and predicate(shot) holds."""
    last = [None]

    def settled():
        shot = ScreenPixels()
        same = last[0] is not None and last[0].pixels == shot.pixels
        last[0] = shot
        return shot if same and predicate(shot) else None

    return wait_until(what, settled, timeout=timeout, step=0.2)


class StandIns:
    """Recording stand-ins first on PATH: each call leaves its working folder
    and exact arguments (NUL-separated) in a file of its own."""

    def __init__(self):
        # In the session's home, which no other user could change: a copy of
        # the launcher keeps its settings beside itself only on such a path.
        self.dir = tempfile.mkdtemp(prefix="qf-standins-", dir=os.environ.get("HOME"))
        self.bin = os.path.join(self.dir, "bin")
        self.calls_dir = os.path.join(self.dir, "calls")
        os.makedirs(self.bin)
        os.makedirs(self.calls_dir)

    def add(self, name, exit_status=0):
        """A stand-in that records its call; while hold(name) is in force it
        stays running after recording, and marks the call done when it ends."""
        path = os.path.join(self.bin, name)
        record = os.path.join(self.calls_dir, name)
        with open(path, "w") as f:
            f.write("#!/bin/sh\n"
                    f"r=$(mktemp '{record}.XXXXXX')\n"
                    "printf '%s\\0' \"$PWD\" \"$@\" > \"$r.tmp\" && mv \"$r.tmp\" \"$r\"\n"
                    f"while [ -e '{self._hold_file(name)}' ]; do sleep 0.05; done\n"
                    ": > \"$r.done\"\n"
                    f"exit {exit_status}\n")
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR | stat.S_IXGRP)
        return path

    def _hold_file(self, name):
        return os.path.join(self.dir, "hold-" + name)

    def hold(self, name):
        open(self._hold_file(name), "w").close()

    def release(self, name):
        if os.path.exists(self._hold_file(name)):
            os.remove(self._hold_file(name))

    def finished(self, name):
        """How many calls of `name` have ended."""
        return sum(1 for entry in os.listdir(self.calls_dir)
                   if re.fullmatch(re.escape(name) + r"\.[A-Za-z0-9]{6}\.done", entry))

    def add_handler(self, name, exec_arguments, types, data_home=None, config_home=None):
        """A recording stand-in made the default handler for `types` (content
        types, "x-scheme-handler/<scheme>" for addresses): its desktop entry in
        the session's XDG_DATA_HOME and a line in its XDG_CONFIG_HOME/mimeapps.list
        (or in the folders given)."""
        program = self.add(name)
        data_home = data_home or os.environ["XDG_DATA_HOME"]
        config_home = config_home or os.environ["XDG_CONFIG_HOME"]
        applications = os.path.join(data_home, "applications")
        os.makedirs(applications, exist_ok=True)
        with open(os.path.join(applications, name + ".desktop"), "w") as f:
            f.write(f"[Desktop Entry]\nType=Application\nName={name}\n"
                    f"Exec=\"{program}\" {exec_arguments}\n")
        os.makedirs(config_home, exist_ok=True)
        mimeapps = os.path.join(config_home, "mimeapps.list")
        if not os.path.exists(mimeapps):
            with open(mimeapps, "w") as f:
                f.write("[Default Applications]\n")
        with open(mimeapps, "a") as f:
            for content_type in types:
                f.write(f"{content_type}={name}.desktop\n")
        return program

    def environment(self):
        """The environment for programs under test: stand-ins first on PATH, and
        the system's applications out of sight (the MIME database stays)."""
        env = dict(os.environ)
        env["PATH"] = self.bin + ":" + env.get("PATH", "/usr/bin:/bin")
        system = os.path.join(self.dir, "system")
        if not os.path.isdir(system):
            os.makedirs(system)
            os.symlink("/usr/share/mime", os.path.join(system, "mime"))
        env["XDG_DATA_DIRS"] = system
        env["XDG_CONFIG_DIRS"] = system
        return env

    def calls(self, name):
        """[(folder, [arguments...]), ...] of complete calls so far, in the order
        they were recorded (the records' names are random)."""
        result = []
        records = [os.path.join(self.calls_dir, entry) for entry in os.listdir(self.calls_dir)
                   if re.fullmatch(re.escape(name) + r"\.[A-Za-z0-9]{6}", entry)]
        for record in sorted(records, key=lambda path: os.stat(path).st_mtime_ns):
            with open(record, "rb") as f:
                data = f.read()
            if not data:
                continue
            fields = [x.decode() for x in data.split(b"\0")[:-1]]
            result.append((fields[0], fields[1:]))
        return result


def program_copy(program, folder):
    """A copy of a built program in a folder of its own, so that what it keeps
    beside itself (the launcher's settings file) starts empty and stays out of
    the build folder."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, os.path.basename(program))
    with open(program, "rb") as src, open(path, "wb") as dst:
        dst.write(src.read())
    os.chmod(path, 0o755)
    return path


def launcher_with_standins(folder="program"):
    """Recording default handlers (browser: web addresses, editor: text files,
    files: folders), a working folder and a copy of the launcher in
    standins.dir/<folder>: what every launcher test starts from."""
    standins = StandIns()
    standins.add_handler("browser", "%u", ["x-scheme-handler/http", "x-scheme-handler/https"])
    standins.add_handler("editor", "%f", ["text/plain"])
    standins.add_handler("files", "%F", ["inode/directory"])
    work = os.path.join(standins.dir, "cwd")
    os.makedirs(work)
    program = program_copy(os.environ["QF_LAUNCHER"], os.path.join(standins.dir, folder))
    return standins, work, program


def viewable(window):
    """Whether a window is mapped and all its ancestors too: on the screen."""
    return "Map State: IsViewable" in run("xwininfo", "-id", str(window), check=False)


def tray_icons(name="Quillfare"):
    """The program's icons shown in trayer's notification area."""
    return [icon for icon in children_named("panel", name) if viewable(icon)]


def tray_icon(name="Quillfare"):
    """Waits for the program's one icon in the notification area; its id."""
    return wait_until("the tray icon", lambda: tray_icons(name), timeout=30)[0]


_menu_side = [1]


def pop_tray_menu(icon, classname="Quillfare"):
    """Right-clicks a tray icon and waits for the menu (it has the keyboard once
    shown); its window id. Clicks in a row alternate between two points of the
    icon, more than the double-click distance apart, so that a click soon
    after another is never taken for a double click, which pops no menu."""
    x, y, w, h = geometry(icon)
    _menu_side[0] = -_menu_side[0]
    mouse_at(x + w // 2 + 4 * _menu_side[0], y + h // 2)
    click(3)
    return wait_until("the tray menu", lambda: popup_windows(classname, exclude=[icon]))[0]


_hover_side = [1]


def tooltips(classname="Quillfare"):
    """Tooltips on the screen of programs whose class name holds `classname`
    (a copy of the launcher under another name too)."""
    return [win for win in visible_windows(classname=classname)
            if "_NET_WM_WINDOW_TYPE_TOOLTIP" in window_type(win)]


def handled_so_far(icon, classname="Quillfare"):
    """Proves that the program behind a tray icon has handled every X event it
    was sent before, and that the X server has done all it asked before: the
    pointer enters the icon, and the tooltip the program shows for that later
    event appears (the server carries out each client's requests in order).
    For a check that something did not happen. The pointer then leaves the
    icon again and the tooltip goes.
    Qt drops a motion to the point where it last saw the pointer, and on a
    busy machine it sees only the last of the motions queued together: the
    pointer stops one pixel to the other side of the icon's centre each time,
    never where the time before left it.
    The rare hover whose tooltip has not come within 4 s (seen about once in
    ten runs on a loaded machine) is made again, from the other side."""
    mouse_at(0, 0)
    wait_until("an earlier tooltip to go", lambda: not tooltips(classname))
    x, y, w, h = geometry(icon)
    deadline = time.monotonic() + 15
    while True:
        _hover_side[0] = -_hover_side[0]
        mouse_at(x + w // 2, y + h // 2)
        mouse_at(x + w // 2 + _hover_side[0], y + h // 2)
        left = deadline - time.monotonic()
        try:
            wait_until("the icon's tooltip", lambda: tooltips(classname), timeout=min(4, left))
            break
        except AssertionError:
            if left <= 4:
                raise
            mouse_at(0, 0)
    mouse_at(0, 0)
    wait_until("the icon's tooltip to go", lambda: not tooltips(classname))


def active_window():
    """The id of the window that has the keyboard, as text ("" for none)."""
    return run("xdotool", "getactivewindow", check=False).strip()


def need(*programs):
    """Ends the test as skipped (77) when a program it needs is missing, as
    the sessions do; under CI, where scripts/deps.sh installed them, fails."""
    missing = [program for program in programs if not shutil.which(program)]
    if not missing:
        return
    if os.environ.get("CI") == "true":
        raise AssertionError(f"{' '.join(missing)} missing (scripts/deps.sh installs it)")
    print(f"SKIP: {' '.join(missing)} missing (scripts/deps.sh installs it)", file=sys.stderr)
    sys.exit(77)


def watcher_property(name):
    """A property of the session's StatusNotifierItem watcher, as gdbus prints
    it; empty when there is no watcher."""
    watcher = "org.kde.StatusNotifierWatcher"
    return subprocess.run(
        ["gdbus", "call", "--session", "--dest", watcher, "--object-path", "/StatusNotifierWatcher",
         "--method", "org.freedesktop.DBus.Properties.Get", watcher, name],
        capture_output=True, text=True).stdout

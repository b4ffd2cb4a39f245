"""The packaged launcher as an ordinary user meets it: unpacked from its Debian
package into a folder that user cannot write (checked with runuser) and started
as `nobody`, with no session bus and no runtime folder. No error box; the icon
shown; a typed target opened; the list kept in the user's config folder and
read back after a restart; a second start shows the window and ends."""
import glob
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

from xsession_helpers import (StandIns, active_window, check, handled_so_far, key, popup_windows,
                              process_windows, screenshot, stop_process, tray_icon, tray_icons,
                              type_text, visible_windows, wait_until)

SHOTS = os.path.join(os.environ.get("QF_BINARY_DIR", "/tmp"), "e2e-shots", "installed")
TITLE = "Quillfare 2013"
TARGET = "https://example.org/installed?x=1&y=2"


def error_boxes(pid):
    """Windows of the program titled "Quillfare" other than its tray icon: the error box."""
    out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                          "--name", "^Quillfare$"], capture_output=True, text=True).stdout
    return [w for w in (int(x) for x in out.split()) if w not in tray_icons()]


def drop_down():
    """The combo box's list: a popup of the program's, the tray icon left out."""
    return popup_windows("Quillfare", exclude=tray_icons())


def main():
    if os.geteuid() != 0:
        print("e2e installed: SKIP: needs root to run the program as nobody")
        return 77  # CTest's SKIP_RETURN_CODE
    debs = glob.glob(os.path.join(os.environ["QF_DIST"], "quillfare_*.deb"))
    check(len(debs) == 1, f"one launcher package expected, found {debs}")
    user = pwd.getpwnam("nobody")

    # Unpacked where nobody may read and run but not write, and, as under /usr,
    # where no other user could put another program in its place (not under
    # the shared /tmp): only for such a program is the autostart entry written.
    root = tempfile.mkdtemp(prefix="qf-installed-", dir="/run")
    os.chmod(root, 0o755)
    subprocess.run(["dpkg-deb", "-x", debs[0], root], check=True)
    program = os.path.join(root, "usr", "bin", "Quillfare")
    folder = os.path.dirname(os.path.realpath(program))
    check(subprocess.run(["runuser", "-u", "nobody", "--", "test", "-w", folder]).returncode != 0,
          "nobody may write the program's folder")

    # nobody's own home, with a recording browser as its default handler for
    # web addresses (its desktop entry and mimeapps.list in the home's XDG
    # folders), which nobody may run and record with.
    home = tempfile.mkdtemp(prefix="qf-installed-home-")
    standins = StandIns()
    browser = standins.add_handler("browser", "%u", ["x-scheme-handler/https"],
                                   data_home=os.path.join(home, ".local", "share"),
                                   config_home=os.path.join(home, ".config"))
    os.chmod(browser, 0o755)
    os.chmod(standins.dir, 0o755)
    os.chmod(standins.bin, 0o755)
    os.chown(standins.calls_dir, user.pw_uid, user.pw_gid)
    work = os.path.join(home, "cwd")
    os.makedirs(work)
    for folder_, dirs, files in os.walk(home):
        for name in [folder_] + [os.path.join(folder_, n) for n in dirs + files]:
            os.chown(name, user.pw_uid, user.pw_gid)

    def start():
        # As nobody, with nothing of the session but the display: no runtime
        # folder, no session bus, no XDG variables. Started directly (not under
        # runuser) so that its windows carry its own process id.
        env = {"HOME": home, "DISPLAY": os.environ["DISPLAY"], "LANG": "C.UTF-8",
               "PATH": f"{standins.bin}:/usr/bin:/bin", "QT_QPA_PLATFORM": "xcb"}
        return subprocess.Popen([program], cwd=work, env=env, user=user.pw_uid,
                                group=user.pw_gid, extra_groups=[], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)

    settings = os.path.join(home, ".config", "Quillfare", "Quillfare.ini")
    launcher = start()
    try:
        handled_so_far(tray_icon())  # all of the start
        check(not error_boxes(launcher.pid), "an error box at start")
        check(os.path.isfile(settings), "no settings file in the user's config folder")
        check(sorted(os.listdir(folder)) == ["Quillfare", "libquillfare-qalculate.so"],
              f"beside the program: {os.listdir(folder)}")
        check(os.stat(settings).st_uid == user.pw_uid, "the settings file is not the user's")
        check(os.path.isfile(os.path.join(home, ".config", "autostart", "Quillfare.desktop")),
              "no autostart entry")

        # A second start shows the window, ends at once, and adds no icon.
        began = time.monotonic()
        second = start()
        second.wait(timeout=20)
        check(second.returncode == 0, f"the second start ended with {second.returncode}: "
                                      f"{second.stderr.read()}")
        check(time.monotonic() - began < 10, "the second start did not end at once")
        window = wait_until("the main window", lambda: process_windows(launcher.pid, TITLE))[0]
        wait_until("the window to take the keyboard", lambda: active_window() == str(window))
        check(len(tray_icons()) == 1, f"{len(tray_icons())} tray icons")
        screenshot(os.path.join(SHOTS, "1-shown.png"))

        type_text(TARGET)
        key("Return")
        calls = wait_until("the browser's call", lambda: standins.calls("browser"))
        check(calls[0][1] == [TARGET], f"the browser received {calls[0][1]!r}")
        wait_until("the window to hide", lambda: not visible_windows(name=TITLE))
        with open(settings, encoding="utf-8") as f:
            text = f.read()
        check(f"Count=1\n0={TARGET}\n" in text, f"settings file: {text!r}")

        # Restart: the list comes back from the config folder.
        stop_process(launcher)
        wait_until("the icon to go", lambda: not tray_icons())
        launcher = start()
        handled_so_far(tray_icon())
        check(not error_boxes(launcher.pid), "an error box after the restart")
        second = start()
        check(second.wait(timeout=20) == 0, "the second start failed")
        window = wait_until("the main window", lambda: process_windows(launcher.pid, TITLE))[0]
        wait_until("the window to take the keyboard", lambda: active_window() == str(window))
        key("alt+Down")  # the drop-down list: its one entry, read back
        wait_until("the drop-down list", lambda: drop_down())
        screenshot(os.path.join(SHOTS, "2-list-read-back.png"))
        key("Return")
        wait_until("the drop-down list to close", lambda: not drop_down())
        key("Return")
        wait_until("the browser's second call", lambda: len(standins.calls("browser")) == 2)
        check(standins.calls("browser")[1][1] == [TARGET], "the list did not come back")
    finally:
        stop_process(launcher)
        err = launcher.stderr.read() if launcher.stderr else ""
        for made in (root, home, standins.dir):
            shutil.rmtree(made, ignore_errors=True)
    # What the program said on its way: nothing but Qt's own note on the missing runtime folder.
    lines = [l for l in err.splitlines() if l and "XDG_RUNTIME_DIR" not in l]
    check(not lines, f"the program said: {lines}")
    print("e2e installed: ok; screenshots in", SHOTS)
    return 0


if __name__ == "__main__":
    sys.exit(main())

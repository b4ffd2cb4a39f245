"""Super+R on KDE Plasma's Wayland session, where the key is KDE's own
shortcut service's to give: with that service (Debian's kglobalaccel5) on the
session bus, holding the keyboard of the seat, the launcher asks it for the
key, and Super+R pressed on the seat's keyboard shows the window. The service
keeps the shortcut under the same component at the next start."""
import os
import subprocess
import sys
import tempfile

from wayland_helpers import SHOTS, Protocol, program_environment, use_seat, wait_for_settled_shot
from xsession_helpers import check, key, launcher_with_standins, run, stop_process, wait_until

TITLE = "Quillfare 2013"


def service_has(name):
    done = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                           "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                           "string:" + name], capture_output=True, text=True)
    return "boolean true" in done.stdout


def wait_until_or_none(predicate, timeout):
    try:
        return wait_until("", predicate, timeout=timeout)
    except AssertionError:
        return None


def components():
    return run("dbus-send", "--session", "--print-reply", "--dest=org.kde.kglobalaccel",
               "/kglobalaccel", "org.kde.KGlobalAccel.allMainComponents", check=False)


def main():
    protocol = Protocol()
    config = tempfile.mkdtemp(prefix="qf-kglobalaccel-", dir=os.environ.get("HOME"))
    # The service grabs keys on the seat's X server, as KWin does on its own.
    service = subprocess.Popen(["kglobalaccel5"], env=dict(
        os.environ, DISPLAY=os.environ["QF_SEAT_DISPLAY"], QT_QPA_PLATFORM="xcb",
        XDG_CONFIG_HOME=config), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    launcher = None
    standins, _, program = launcher_with_standins()
    try:
        wait_until("KDE's shortcut service", lambda: service_has("org.kde.kglobalaccel"))
        for start in range(2):
            launcher = subprocess.Popen([program], env=program_environment(
                PATH=standins.environment()["PATH"]))
            wait_until("the shortcut under our component",
                       lambda: '"quillfare"' in components(), timeout=20)
            check(launcher.poll() is None, "the launcher ended")
            use_seat()
            # The service has our component before it has heard where to tell
            # us of a press: a press that finds no window is made again.
            def shown_after_press():
                if protocol.windows(TITLE):
                    return True
                key("super+r")
                return wait_until_or_none(lambda: protocol.windows(TITLE), 2)
            wait_until("the window after Super+R", shown_after_press, timeout=30)
            shot = wait_for_settled_shot("the window drawn", lambda s: s.content)
            shot.keep(os.path.join(SHOTS, f"wayland-kdeshortcut-{start}.png"))
            check(components().count('"quillfare"') == 1, "a component of ours per start")
            stop_process(launcher)
            protocol.forget()
    finally:
        stop_process(launcher)
        stop_process(service)
        protocol.stop()
    print("wayland kdeshortcut: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

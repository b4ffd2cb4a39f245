"""Quillfare in a Wayland session (headless weston), where no XEmbed tray
exists: with no StatusNotifierItem host the window shows at start; with a
stand-in host on the session bus the icon goes there with the tip "Quillfare"
and the whole menu, a submenu the host opens shows every entry, the host's
"activate" shows the window and "Salir" chosen
in the host's menu ends the program; an error at start shows its box while the
window stays hidden."""
import os
import subprocess
import sys

from e2e_statusnotifier import Host
from wayland_helpers import SHOTS, Protocol, program_environment, wait_for_settled_shot
from xsession_helpers import check, launcher_with_standins, stop_process, wait_until

TITLE = "Quillfare 2013"
SOCIAL_NETWORKING = ["Face_Book", "T_witter", "_Google+", "_MySpace", "B_ebo", "_LinkedIn", "_Orkut",
                     "_Yammer", "_Plurk", "_Identi.ca", "_TwitThat", "_FriedFeed", "_Hyves",
                     "_NetLog", "Pl_axo Pulse"]


def start(program, standins, **env):
    return subprocess.Popen([program], env=program_environment(PATH=standins.environment()["PATH"],
                                                                 **env))


def no_host(protocol):
    standins, _, program = launcher_with_standins("alone")
    launcher = start(program, standins)
    try:
        wait_until("the window, with no notification area", lambda: protocol.windows(TITLE))
        shot = wait_for_settled_shot("the window drawn", lambda s: s.content and
                                     s.content[2] - s.content[0] >= 433)
        shot.keep(os.path.join(SHOTS, "wayland-launcher-alone.png"))
        check(launcher.poll() is None, "the launcher ended")
    finally:
        stop_process(launcher)
        protocol.forget()


def with_host(protocol):
    standins, _, program = launcher_with_standins("hosted")
    host = Host()
    launcher = None
    try:
        host.read_until("ready")
        launcher = start(program, standins)
        host.read_until("item ")
        host.read_until("activated")
        tips = [line[len("tooltip "):] for line in host.lines if line.startswith("tooltip ")]
        check(tips == ["Quillfare"], f"tooltip {tips!r}")
        menu = [line.split(" ", 4)[1:] for line in host.lines if line.startswith("menu ")]
        empty = [label for _, kind, children, label in menu if kind == "submenu" and children == "0"]
        check(not empty, f"submenus sent empty: {empty!r}")
        # A submenu the host opens, as hosts that read one level at a time do.
        host.send("open _Social Networking")
        opened = host.read_until("opened ").split(": ", 1)[1].split("|")
        check(opened == SOCIAL_NETWORKING, f"Social Networking opened as {opened!r}")
        # Opening every level, as a host does before it shows each, brings
        # nothing new.
        host.send("reread")
        host.read_until("reread done", timeout=120)
        again = [line.split(" ", 5)[2:] for line in host.lines if line.startswith("again menu ")]
        check(again == menu, f"opening every level changed the menu over D-Bus: "
                             f"{len(menu)} items before, {len(again)} after")
        # The host's activate shows the window.
        wait_until("the window after activate", lambda: protocol.windows(TITLE))
        shot = wait_for_settled_shot("the window drawn", lambda s: s.content)
        shot.keep(os.path.join(SHOTS, "wayland-launcher-hosted.png"))
        salir = next(label for depth, _, _, label in menu
                     if depth == "1" and label.replace("_", "") == "Salir")
        host.send("click " + salir)
        host.read_until("clicked")
        check(launcher.wait(timeout=10) == 0, "the launcher did not end")
    finally:
        stop_process(launcher)
        host.stop()
        protocol.forget()


def error_at_start(protocol):
    """The autostart entry cannot be written: the error box appears on its own,
    the window hidden in the tray, and the launcher runs on."""
    standins, work, program = launcher_with_standins("failing")
    blocked = os.path.join(work, "config")
    open(blocked, "w").close()  # a file where the config folder should be
    host = Host("--no-activate")  # reads the item, never activates it
    launcher = None
    try:
        host.read_until("ready")
        launcher = start(program, standins, XDG_CONFIG_HOME=blocked)
        host.read_until("item ")
        wait_until("the error box", lambda: protocol.windows("Quillfare"), timeout=15)
        shot = wait_for_settled_shot("the error box drawn", lambda s: s.content)
        shot.keep(os.path.join(SHOTS, "wayland-launcher-error.png"))
        # The box is modal and up: whatever the program showed before it, the
        # log holds already, as it records each client's requests in order.
        check(not protocol.windows(TITLE), "the window showed with the error box")
        check(launcher.poll() is None, "the launcher ended on the error")
    finally:
        stop_process(launcher)
        host.stop()


def main():
    protocol = Protocol()
    try:
        no_host(protocol)
        with_host(protocol)
        error_at_start(protocol)
    finally:
        protocol.stop()
    print("wayland launcher: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

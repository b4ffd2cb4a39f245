"""waybar under sway, started after the launcher, as when a panel comes up
late at sign-in: with no StatusNotifierItem host at the start the launcher
shows its window (Wayland has no XEmbed tray to fall back on); once waybar's
tray is up the launcher's item registers with its watcher and the bar shows
the icon."""
import json
import os
import subprocess
import sys
import tempfile
import time

from xsession_helpers import (check, launcher_with_standins, need, stop_process, wait_until,
                              watcher_property)

BAR = {"layer": "top", "position": "top", "height": 28, "modules-right": ["tray"],
       "tray": {"icon-size": 22, "spacing": 4}}


def windows():
    tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree"], capture_output=True,
                                     text=True, check=True).stdout)
    found, nodes = [], [tree]
    while nodes:
        node = nodes.pop()
        if node.get("type") in ("con", "floating_con") and node.get("name"):
            found.append(node["name"])
        nodes += node.get("nodes", []) + node.get("floating_nodes", [])
    return found


def main():
    need("waybar", "gdbus", "swaymsg")
    standins, work, program = launcher_with_standins()
    config = tempfile.mkdtemp(prefix="qf-waybar-", dir=os.environ.get("HOME"))
    with open(os.path.join(config, "config"), "w") as file:
        json.dump(BAR, file)
    with open(os.path.join(config, "style.css"), "w") as file:
        file.write("* { font-family: sans-serif; font-size: 13px; } "
                   "window#waybar { background: #dddddd; }\n")
    launcher = subprocess.Popen([program], cwd=work, env=standins.environment())
    waybar = None
    try:
        wait_until("the window shown at start, with no host",
                   lambda: "Quillfare 2013" in windows(), timeout=20)
        waybar = subprocess.Popen(["waybar", "-c", os.path.join(config, "config"),
                                   "-s", os.path.join(config, "style.css")],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until("our item registered with waybar's watcher",
                   lambda: "StatusNotifierItem" in watcher_property("RegisteredStatusNotifierItems"),
                   timeout=30)
        check(launcher.poll() is None, "the launcher ended")
        if shots := os.environ.get("QF_SHOTS"):
            time.sleep(1.5)
            subprocess.run(["grim", os.path.join(shots, "sway-waybar-late.png")], check=False)
    finally:
        stop_process(launcher)
        stop_process(waybar)
    print("sway latewaybar: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Xfce's own panel (xfce4-panel 4.18 with its notification-area plugin, which
hosts both kinds of icon), started after the launcher, as when the panel
comes up late at sign-in. Where the session bus is there the launcher's icon
goes to the panel as a StatusNotifierItem, Xfce's own kind, not as an XEmbed
icon; without a session bus the panel takes the XEmbed icon."""
import os
import signal
import subprocess
import sys

from xsession_helpers import (check, children_named, launcher_with_standins, need, screenshot,
                              settled_screen, stop_process, visible_windows, wait_until, watcher_property)

XFCONFD = "/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd"
PANEL = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=8;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="30"/>
      <property name="plugin-ids" type="array"><value type="int" value="1"/></property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
"""


def xembed_icons():
    return [window for window in children_named("xfce4-panel", "Quillfare")]


def one_run(kind):
    standins, work, program = launcher_with_standins()
    environment = standins.environment()
    environment["XDG_CURRENT_DESKTOP"] = "XFCE"
    if kind == "XEmbed":
        environment["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(standins.dir, "none")
    launcher = subprocess.Popen([program], cwd=work, env=environment)
    services = []
    try:
        # No notification area yet: the window is the way in.
        wait_until("the window shown at start", lambda: visible_windows(name="Quillfare 2013"),
                   timeout=20)
        services.append(subprocess.Popen([XFCONFD], stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL))
        services.append(subprocess.Popen(["xfce4-panel", "--disable-wm-check"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        if kind == "StatusNotifierItem":
            wait_until("our item registered with the panel",
                       lambda: "StatusNotifierItem"
                       in watcher_property("RegisteredStatusNotifierItems"), timeout=30)
            wait_until("no XEmbed icon as well as the item", lambda: not xembed_icons())
        else:
            wait_until("the XEmbed icon in the panel", xembed_icons, timeout=30)
        check(launcher.poll() is None, "the launcher ended")
        if shots := os.environ.get("QF_SHOTS"):
            settled_screen("the panel drawn")
            screenshot(os.path.join(shots, f"xfce4-panel-late-{kind}.png"))
    finally:
        stop_process(launcher)
        for service in reversed(services):
            stop_process(service)


def main():
    need("xfce4-panel", XFCONFD, "gdbus")
    # This session's own notification area goes: the panel brings Xfce's.
    os.kill(int(os.environ["QF_TRAYER_PID"]), signal.SIGTERM)
    wait_until("trayer to go", lambda: not children_named("trayer", "panel")
               and subprocess.run(["xdotool", "search", "--classname", "trayer"],
                                  capture_output=True).returncode != 0)
    channels = os.path.join(os.environ["XDG_CONFIG_HOME"], "xfce4/xfconf/xfce-perchannel-xml")
    os.makedirs(channels, exist_ok=True)
    with open(os.path.join(channels, "xfce4-panel.xml"), "w") as file:
        file.write(PANEL)
    for kind in ["StatusNotifierItem", "XEmbed"]:
        one_run(kind)
    print("e2e xfcepanel: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""A StatusNotifierItem host that comes after the launcher, as when a panel
starts late at sign-in: Debian's own watcher (status-notifier-watcher) and
host (gtk-sni-tray-standalone) started once the launcher's XEmbed icon is in
this session's tray. The launcher's item registers with the watcher and the
XEmbed icon goes: one icon, of the kind the desktop serves."""
import os
import subprocess
import sys

from xsession_helpers import (check, children_named, launcher_with_standins, need, screenshot,
                              settled_screen, stop_process, tray_icon, wait_until, watcher_property)


def main():
    need("status-notifier-watcher", "gtk-sni-tray-standalone", "gdbus")
    standins, work, program = launcher_with_standins()
    launcher = subprocess.Popen([program], cwd=work, env=standins.environment())
    late = []
    try:
        tray_icon()  # XEmbed, in trayer: no host yet
        late.append(subprocess.Popen(["status-notifier-watcher"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL))
        wait_until("the watcher", lambda: "true" in watcher_property("IsStatusNotifierHostRegistered")
                   or watcher_property("RegisteredStatusNotifierItems"), timeout=20)
        late.append(subprocess.Popen(["gtk-sni-tray-standalone", "--top"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL))
        wait_until("our item registered with the late watcher",
                   lambda: "StatusNotifierItem" in watcher_property("RegisteredStatusNotifierItems"),
                   timeout=20)
        wait_until("the XEmbed icon to go", lambda: not children_named("panel", "Quillfare"),
                   timeout=20)
        check(launcher.poll() is None, "the launcher ended")
        if shots := os.environ.get("QF_SHOTS"):
            settled_screen("the host's tray drawn")
            screenshot(os.path.join(shots, "latewatcher-gtk-sni-tray.png"))
    finally:
        stop_process(launcher)
        for process in late:
            stop_process(process)
    print("e2e latewatcher: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

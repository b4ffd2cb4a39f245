"""The launcher where the desktop serves icons over D-Bus (StatusNotifierItem):
a stand-in watcher and host on the session bus. The icon goes there, not into
the XEmbed tray; its tip is "Quillfare"; the menu handed over is complete; the
host's "activate" shows the window; "S&alir" chosen in the host's menu ends the
program at once, without the libraries' teardown of an ordinary exit (which
held the process for a second and more after its icon had gone)."""
import os
import select
import subprocess
import sys
import time

from xsession_helpers import (check, children_named, launcher_with_standins, stop_process,
                              visible_windows, wait_until)

TITLE = "Quillfare 2013"


class Host:
    def __init__(self, *arguments):
        self.process = subprocess.Popen(
            [os.path.join(os.environ["QF_E2E_HELPERS"], "helper_sni_host"), *arguments],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.lines = []
        self._unread = 0  # lines taken in, not yet looked at
        self._partial = b""

    def read_until(self, prefix, timeout=30):
        """The next line that starts with `prefix`, once the host has said it."""
        deadline = time.monotonic() + timeout
        while True:
            while self._unread:
                line = self.lines[-self._unread]
                self._unread -= 1
                if line.startswith(prefix):
                    return line
            if time.monotonic() > deadline:
                break
            # Read from the pipe itself: a buffered reader would keep lines
            # that select() no longer sees.
            ready, _, _ = select.select([self.process.stdout], [], [], 0.2)
            if ready:
                chunk = os.read(self.process.stdout.fileno(), 65536)
                if not chunk:
                    break
                *complete, self._partial = (self._partial + chunk).split(b"\n")
                self.lines += [line.decode() for line in complete]
                self._unread += len(complete)
        raise AssertionError(f"host never said {prefix!r}; it said {self.lines!r}")

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def stop(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def main():
    host = Host()
    launcher = None
    try:
        host.read_until("ready")
        # A copy of its own, whose settings file stays out of the build folder.
        standins, work, program = launcher_with_standins()
        environment = standins.environment()
        mark = os.path.join(standins.dir, "exit-mark")
        environment["LD_PRELOAD"] = os.environ["QF_EXIT_MARK_LIBRARY"]
        environment["QF_EXIT_MARK"] = mark
        launcher = subprocess.Popen([program], cwd=work, env=environment)
        host.read_until("item ")
        host.read_until("activated")
        tips = [line[len("tooltip "):] for line in host.lines if line.startswith("tooltip ")]
        check(tips == ["Quillfare"], f"tooltip {tips!r}")

        # Labels as shown: "_" marks an access key over D-Bus, "__" is one "_".
        plain = lambda label: label.replace("__", "\0").replace("_", "").replace("\0", "_")
        menu = [line.split(" ", 4)[1:] for line in host.lines if line.startswith("menu ")]
        top = [plain(label) for depth, kind, children, label in menu if depth == "1"]
        for label in ["Re-Abrir", "Mostrar", "Ocultar", "Salir"]:
            check(label in top, f"{label!r} missing from the menu sent over D-Bus: {top!r}")
        # "Re-Abrir" too: with no recent targets it is a plain item, not an empty submenu.
        empty = [label for depth, kind, children, label in menu
                 if kind == "submenu" and children == "0"]
        check(not empty, f"submenus sent empty over D-Bus: {empty!r}")

        # The host's activate shows the window; the XEmbed tray gets no icon.
        wait_until("the window after activate", lambda: visible_windows(name=TITLE))
        check(not children_named("panel", "Quillfare"), "an XEmbed icon appeared as well")

        host.send("click " + next(label for depth, kind, children, label in menu
                                  if depth == "1" and plain(label) == "Salir"))
        host.read_until("clicked")
        check(launcher.wait(timeout=10) == 0, "the launcher did not end")
        check(not os.path.exists(mark), "Salir went through the libraries' teardown")
    finally:
        stop_process(launcher)
        host.stop()
    print("e2e statusnotifier: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

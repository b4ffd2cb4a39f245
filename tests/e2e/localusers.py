"""Local users for end-to-end tests that act as two of them (one against the
other): uids with no account on this machine, their own home folders and XDG
folders, and programs started as them. For tests that run as root."""
import os
import pwd
import subprocess


NOBODY = 65534


def second_user():
    uid = 60100
    while True:
        try:
            pwd.getpwuid(uid)
        except KeyError:
            return uid
        uid += 1


def as_user(uid):
    def drop():
        os.setgroups([])
        os.setgid(uid)
        os.setuid(uid)
    return drop


def owned(path, uid, mode):
    os.chown(path, uid, uid)
    os.chmod(path, mode)
    return path


def folder(path, uid, mode):
    os.makedirs(path, exist_ok=True)
    return owned(path, uid, mode)


def script(path, text, uid):
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + text)
    return owned(path, uid, 0o755)


class User:
    """A local user with a home folder of their own, whose programs run
    without a display (offscreen) and with their own XDG folders."""

    def __init__(self, uid, home):
        self.uid = uid
        self.home = folder(home, uid, 0o700)
        for sub in (".config", ".cache", "run"):
            folder(os.path.join(home, sub), uid, 0o700)
        self.env = {
            "HOME": home, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8",
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(home, "run"),
            "QT_QPA_PLATFORM": "offscreen",
        }
        self.entry = os.path.join(home, ".config", "autostart", "Quillfare.desktop")

    def start(self, program):
        return subprocess.Popen([program], cwd=self.home, env=self.env, preexec_fn=as_user(self.uid),
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def gio_launch(self, entry):
        return subprocess.run(["gio", "launch", entry], cwd=self.home, env=self.env,
                              preexec_fn=as_user(self.uid), capture_output=True, text=True,
                              timeout=60)

    def entry_text(self):
        try:
            with open(self.entry) as f:
                return f.read()
        except FileNotFoundError:
            return None

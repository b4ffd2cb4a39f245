"""The settings file against another local user, end to end. A copy of the
launcher in a folder every user may write (sticky, as /tmp is) neither writes
through a link another user put at its Quillfare.ini (to a private file of
the user's) nor reads a plain Quillfare.ini of theirs (a list with their
program, a key of their choosing): its settings go to the user's config
folder. A copy in a folder of the user's own keeps them beside itself. Runs as
root: the user and the other user are two uids the test drops to."""
import os
import shutil
import subprocess
import sys
import tempfile

from localusers import NOBODY, User, as_user, folder, owned, second_user
from xsession_helpers import check, program_copy, stop_process, wait_until

PLANTED = b"[Recent]\nCount=1\n0=/tmp/helper.sh\n\n[Options]\nHotkey=F1\n"


def holds_a_lock(pid):
    with open("/proc/locks") as f:
        return any(line.split()[1] == "FLOCK" and line.split()[4] == str(pid) for line in f)


def started(user, program):
    """Starts a copy as the user and waits until it has read its settings: a
    second start, which the running copy answers from its event loop once its
    start is done, is handed over. Returns the running copy."""
    launcher = user.start(program)
    # The second start only once the first is the running copy, or it would be.
    wait_until("the copy to hold its lock", lambda: holds_a_lock(launcher.pid), timeout=30)
    second = subprocess.run([program], cwd=user.home, env=user.env,
                            preexec_fn=as_user(user.uid), capture_output=True, timeout=60)
    check(second.returncode == 0, f"a second start was not handed over: {second.stderr!r}")
    return launcher


def as_other(*command):
    done = subprocess.run(list(command), preexec_fn=as_user(NOBODY), capture_output=True,
                          text=True)
    check(done.returncode == 0, f"the other user could not {command}: {done.stderr}")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    if os.geteuid() != 0:
        print("e2e.settingsplace: needs root, to act as two users; nothing run")
        return 0
    base = tempfile.mkdtemp(prefix="qf-e2e-settings-", dir="/run")
    os.chmod(base, 0o755)  # /run and this folder: root's, closed to others' changes
    try:
        victim_uid = second_user()
        victim = User(victim_uid, os.path.join(base, "home"))
        config = os.path.join(victim.home, ".config", "Quillfare", "Quillfare.ini")
        notes = os.path.join(victim.home, "notes.bin")
        with open(notes, "wb") as f:
            f.write(os.urandom(3000))
        owned(notes, victim_uid, 0o600)
        secret = read(notes)

        shared = folder(os.path.join(base, "shared"), 0, 0o1777)
        copy = owned(program_copy(os.environ["QF_LAUNCHER"], os.path.join(shared, "q")),
                     victim_uid, 0o755)
        os.chmod(os.path.dirname(copy), 0o1777)  # the copy's own folder is as shared
        beside = os.path.join(os.path.dirname(copy), "Quillfare.ini")

        # A link of the other user's where the file would go, to the user's notes.
        as_other("ln", "-s", notes, beside)
        stop_process(started(victim, copy))
        check(read(notes) == secret and os.stat(notes).st_mode & 0o777 == 0o600,
              "the user's private file was written through the other user's link")
        check(os.path.islink(beside), "the other user's link was replaced")
        check(os.path.exists(config), "no settings file in the user's config folder")
        mine = read(config)
        check(b"Hotkey=Meta+R" in mine, f"the config folder's file:\n{mine!r}")

        # A plain file of the other user's, open to all, with their list and key.
        os.remove(beside)
        as_other("sh", "-c", 'printf "$1" > "$2" && chmod 666 "$2"', "plant",
                 PLANTED.decode(), beside)
        stop_process(started(victim, copy))
        check(read(beside) == PLANTED, "the other user's file was rewritten")
        check(read(config) == mine, f"the user's settings took the other user's:\n{read(config)!r}")

        # A copy in a folder of the user's own keeps its settings beside itself.
        own = owned(program_copy(os.environ["QF_LAUNCHER"], os.path.join(victim.home, "apps")),
                    victim_uid, 0o755)
        owned(os.path.dirname(own), victim_uid, 0o755)
        stop_process(started(victim, own))
        check(os.path.exists(os.path.join(os.path.dirname(own), "Quillfare.ini")),
              "the copy in the user's own folder keeps no settings beside itself")
        print("e2e.settingsplace: nothing of the other user's read or written through")
        return 0
    finally:
        shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

"""The autostart entry against another local user, end to end: a copy of the
launcher started from a folder under /tmp leaves the entry alone (and says why
on standard error), a copy in a folder no one else can change writes it, and
when the /tmp folder is gone and another user puts a program of theirs at its
path, the desktop's start of the entry (`gio launch`) still runs the user's own
program, never theirs. Runs as root: the user and the other user are two uids
the test drops to."""
import os
import shutil
import subprocess
import sys
import tempfile

from localusers import NOBODY, User, as_user, folder, owned, script, second_user
from xsession_helpers import check, program_copy, stop_process, wait_until

LEFT_ALONE = "the autostart entry is left as it is"


def entry_step(user, program):
    """Starts a copy as the user, waits until its start has dealt with the
    entry (written naming it, or a line on standard error saying why not),
    then ends it. Returns (entry text, what standard error said)."""
    launcher = user.start(program)
    os.set_blocking(launcher.stderr.fileno(), False)
    said = []

    def dealt_with():
        try:
            said.append(os.read(launcher.stderr.fileno(), 65536).decode(errors="replace"))
        except BlockingIOError:
            pass
        return LEFT_ALONE in "".join(said) or program in (user.entry_text() or "")

    try:
        wait_until(f"the start of {program} to deal with the entry", dealt_with, timeout=60)
        return user.entry_text(), "".join(said)
    finally:
        stop_process(launcher)


def main():
    if os.geteuid() != 0:
        print("e2e.autostart: needs root, to act as two users; nothing run")
        return 0
    victim_uid = second_user()
    base = tempfile.mkdtemp(prefix="qf-e2e-autostart-", dir="/run")
    os.chmod(base, 0o755)  # /run and this folder: root's, closed to others
    unsafe_root = tempfile.mkdtemp(prefix="qf-e2e-autostart-", dir="/tmp")
    try:
        victim = User(victim_uid, os.path.join(base, "home"))
        apps = folder(os.path.join(victim.home, "apps"), victim_uid, 0o755)
        safe = owned(program_copy(os.environ["QF_LAUNCHER"], apps), victim_uid, 0o755)
        owned(unsafe_root, victim_uid, 0o755)
        build = folder(os.path.join(unsafe_root, "build"), victim_uid, 0o755)
        unsafe = owned(program_copy(os.environ["QF_LAUNCHER"], build), victim_uid, 0o755)

        # A copy run from under /tmp: no entry, and a line saying why.
        entry, said = entry_step(victim, unsafe)
        check(LEFT_ALONE in said, f"no line on standard error for a copy under /tmp: {said!r}")
        check(entry is None, f"an entry was written for a copy under /tmp:\n{entry}")

        # A copy in the user's own folder: the entry names it.
        entry, said = entry_step(victim, safe)
        check(LEFT_ALONE not in said, f"the copy in the user's folder was refused: {said!r}")
        check(f'Exec="{safe}"' in entry, f"the entry does not name {safe}:\n{entry}")

        # The copy under /tmp again: the entry stays as it was.
        again, said = entry_step(victim, unsafe)
        check(LEFT_ALONE in said and again == entry, "the copy under /tmp changed the entry")

        # The user's own program, as the entry names it, leaves a mark when run.
        script(safe, 'echo "$(id -u)" > "$HOME/own-program-ran"\n', victim_uid)

        # The /tmp folder goes; another user makes the same path, with a program of theirs.
        shutil.rmtree(unsafe_root)
        planted = subprocess.run(
            ["sh", "-c", 'mkdir -p "$1/build" && printf \'#!/bin/sh\\necho "$(id -u)" > '
             '"$HOME/attacked"\\n\' > "$1/build/Quillfare" && chmod 755 "$1/build/Quillfare" '
             '"$1/build" "$1"', "plant", unsafe_root],
            preexec_fn=as_user(NOBODY), capture_output=True, text=True)
        check(planted.returncode == 0, f"nobody could not plant a program: {planted.stderr}")
        check(os.stat(unsafe).st_uid == NOBODY, "the planted program is not the other user's")

        # What an entry naming that path would do: the other user's program runs as the user.
        control = os.path.join(base, "control.desktop")
        with open(control, "w") as f:
            f.write(entry.replace(safe, unsafe))
        os.chmod(control, 0o644)
        launched = victim.gio_launch(control)
        check(launched.returncode == 0, f"gio launch of the control entry: {launched.stderr}")
        attacked = os.path.join(victim.home, "attacked")
        wait_until("the planted program, run by the control entry", lambda: os.path.exists(attacked),
                   timeout=20)
        with open(attacked) as f:
            check(f.read().strip() == str(victim_uid), "the planted program ran as someone else")
        os.remove(attacked)

        # The user's real entry, started as the desktop does at sign-in.
        launched = victim.gio_launch(victim.entry)
        check(launched.returncode == 0, f"gio launch of the entry: {launched.stderr}")
        own = os.path.join(victim.home, "own-program-ran")
        wait_until("the user's own program", lambda: os.path.exists(own), timeout=20)
        check(not os.path.exists(attacked), "the entry ran the other user's program")
        print("e2e.autostart: the entry ran the user's own program only")
        return 0
    finally:
        shutil.rmtree(base, ignore_errors=True)
        shutil.rmtree(unsafe_root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

"""The global shortcut on a real X session: Super+R shows the hidden window
and hides it again when it is shown and active, whatever the state of Num Lock
and Caps Lock; a held key is one press; a press right after the one that hid
the window shows it again; an empty [Options] Hotkey switches it
off; a key another program holds is one line on standard error and nothing
else."""
import os
import re
import subprocess
import sys
import time

from xsession_helpers import (active_window, check, handled_so_far, key, launcher_with_standins,
                              process_windows, run, screenshot, stop_process, tray_icon,
                              tray_icons, wait_until)

SHOTS = os.path.join(os.environ.get("QF_BINARY_DIR", "/tmp"), "e2e-shots", "shortcut")
TITLE = "Quillfare 2013"


def lock_on(name):
    """Whether Caps Lock or Num Lock is on, as the server says."""
    state = run("xset", "q")
    return re.search(rf"{name}:\s+on", state) is not None


def shown(launcher):
    return process_windows(launcher.pid, TITLE)


def press_and_expect(launcher, visible, what):
    key("super+r")
    if visible:
        window = wait_until(what, lambda: shown(launcher))[0]
        wait_until(f"{what}: the keyboard", lambda: active_window() == str(window))
    else:
        wait_until(what, lambda: not shown(launcher))


def said(launcher):
    """What the launcher said on standard error, but for the line on the
    autostart entry it leaves alone: these copies run from under /tmp."""
    return [line for line in launcher.stderr.read().splitlines()
            if "the autostart entry is left as it is" not in line]


def main():
    standins, work, program = launcher_with_standins()
    env = standins.environment()
    settings = os.path.join(os.path.dirname(program), "Quillfare.ini")

    def start(path=program):
        return subprocess.Popen([path], cwd=work, env=env, stderr=subprocess.PIPE, text=True)

    launcher = start()
    others = []
    try:
        icon = tray_icon()
        handled_so_far(icon)
        check(not shown(launcher), "the window is shown at start")

        press_and_expect(launcher, True, "the window shown by Super+R")
        screenshot(os.path.join(SHOTS, "1-shown.png"))
        press_and_expect(launcher, False, "the window hidden by Super+R")

        for lock in ("Num_Lock", "Caps_Lock"):
            label = "Num Lock" if lock == "Num_Lock" else "Caps Lock"
            key(lock)
            wait_until(f"{label} on", lambda: lock_on(label))
            press_and_expect(launcher, True, f"shown with {label} on")
            press_and_expect(launcher, False, f"hidden with {label} on")
            key(lock)
            wait_until(f"{label} off", lambda: not lock_on(label))

        # Held down while the keyboard repeats: one press, the window stays shown.
        run("xdotool", "keydown", "super+r")
        time.sleep(1.5)  # the holding itself: the server repeats the key meanwhile
        run("xdotool", "keyup", "super+r")
        wait_until("the window after a held key", lambda: shown(launcher))
        handled_so_far(icon)
        check(shown(launcher), "a held key toggled the window more than once")
        press_and_expect(launcher, False, "hidden again")

        # A press 50 ms after the one that hid the window shows it again, every
        # time: the key's release must not be lost as the window hides with
        # the keyboard held for it, or the next press looks like a repeat.
        press_and_expect(launcher, True, "shown before the quick presses")
        for i in range(1, 11):
            handled_so_far(icon)  # every event of the round before, the keys' releases too
            run("xdotool", "key", "--delay", "50", "super+r", "super+r")
            window = wait_until(f"shown by a press 50 ms after hiding ({i})",
                                lambda: shown(launcher), timeout=5)[0]
            wait_until(f"the keyboard after the quick presses ({i})",
                       lambda: active_window() == str(window), timeout=5)
        press_and_expect(launcher, False, "hidden after the quick presses")

        # The key written at the first start, and switched off by an empty value.
        with open(settings, encoding="utf-8") as f:
            check("[Options]\nHotkey=Meta+R\n" in f.read(), "Hotkey not written at start")
        stop_process(launcher)
        err = said(launcher)
        check(err == [], f"the launcher said: {err!r}")
        wait_until("the icon to go", lambda: not tray_icons(), timeout=20)
        with open(settings, encoding="utf-8") as f:
            text = f.read()
        with open(settings, "w", encoding="utf-8") as f:
            f.write(text.replace("Hotkey=Meta+R", "Hotkey="))
        launcher = start()
        icon = tray_icon()
        handled_so_far(icon)  # all of the start
        key("super+r")
        handled_so_far(icon)
        check(not shown(launcher), "Super+R works with Hotkey empty")
        with open(settings, encoding="utf-8") as f:
            check("\nHotkey=\n" in f.read(), "the empty Hotkey was rewritten")

        # Another copy holds the key: this one says so in one line and runs on.
        stop_process(launcher)
        launcher.stderr.read()
        wait_until("the icon to go", lambda: not tray_icons(), timeout=20)
        with open(settings, "w", encoding="utf-8") as f:
            f.write(text)
        holder = start()
        others.append(holder)
        first_icon = tray_icon()
        handled_so_far(first_icon)  # the key is the holder's
        other = os.path.join(os.path.dirname(program), "Quillfare-second")
        with open(program, "rb") as src, open(other, "wb") as dst:
            dst.write(src.read())
        os.chmod(other, 0o755)
        # Its user was told before that the key is taken (e2e_shortcuttaken
        # checks that notice), so no balloon stands in the way of the hovers.
        with open(other + ".ini", "w", encoding="utf-8") as f:
            f.write("[Options]\nHotkey=Meta+R\nHotkeyTakenTold=Meta+R\n")
        launcher = start(other)
        icons = wait_until("two icons", lambda: len(tray_icons()) == 2 and tray_icons(), timeout=30)
        handled_so_far(next(i for i in icons if i != first_icon))  # all of its start
        check(launcher.poll() is None, "the copy without the key ended")
        press_and_expect(holder, True, "the holder's window shown")
        check(not shown(launcher), "the copy without the key showed its window")
        stop_process(launcher)
        lines = said(launcher)
        check(len(lines) == 1 and "Meta+R is taken by another program" in lines[0],
              f"the copy without the key said: {lines!r}")
    finally:
        stop_process(launcher)
        for process in others:
            stop_process(process)
    print("e2e shortcut: ok; screenshots in", SHOTS)
    return 0


if __name__ == "__main__":
    sys.exit(main())

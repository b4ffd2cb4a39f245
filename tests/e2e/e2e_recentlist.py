"""The recent list across a restart, as its user meets it: targets accepted in
one run come back most recent first in the next, in the drop-down list and in
"Re-Abrir", and a "Re-Abrir" choice opens exactly its text."""
import os
import subprocess
import sys

from xsession_helpers import (check, click, geometry, handled_so_far, key, launcher_with_standins,
                              mouse_at, override_redirect, pop_tray_menu, screenshot,
                              stop_process, tray_icon, tray_icons, type_text, visible_windows,
                              wait_until, window_type)

SHOTS = os.path.join(os.environ.get("QF_BINARY_DIR", "/tmp"), "e2e-shots", "recentlist")
TITLE = "Quillfare 2013"
FIRST = "https://example.org/uno?a=1&b_c=2"
SECOND = "https://example.org/dos_2&x"


def popups():
    """Our popups (menus, lists) on the screen; the tray icon, an
    override-redirect window of ours too, left out."""
    return [w for w in visible_windows(classname="Quillfare")
            if override_redirect(w) and "_NET_WM_WINDOW_TYPE_TOOLTIP" not in window_type(w)
            and w not in tray_icons()]


def show_window():
    x, y, w, h = geometry(tray_icon())
    mouse_at(x + w // 2, y + h // 2)
    click(1, repeat=2)
    window = wait_until("the main window", lambda: visible_windows(name=TITLE))[0]
    wait_until("the window to take the keyboard",
               lambda: subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                                      text=True).stdout.strip() == str(window))
    return window


def execute(target):
    show_window()
    key("ctrl+a")  # the field keeps the last target's text
    type_text(target)
    key("Return")
    wait_until("the window to hide", lambda: not visible_windows(name=TITLE))


def menu_key(letter, effect, what):
    """Pops the tray menu, presses an item's access key and waits for `effect()`
    to hold; returns what it gave."""
    pop_tray_menu(tray_icon())
    key(letter)
    return wait_until(what, effect)


def open_reopen_submenu():
    """Opens "Re-Abrir" with its access key, "R" (the menu gives every item one
    as it opens); the submenu's window."""
    menu = pop_tray_menu(tray_icon())
    key("r")
    return wait_until("\"Re-Abrir\" to open", lambda: [w for w in popups() if w != menu])[0]


def leave(launcher):
    """"S&alir" ends the program."""
    menu_key("a", lambda: launcher.poll() is not None, "the launcher to end")
    check(launcher.wait(timeout=10) == 0, "the launcher did not end cleanly")


def start(program, work, standins):
    return subprocess.Popen([program], cwd=work, env=standins.environment())


def main():
    standins, work, program = launcher_with_standins("my programs")
    settings = os.path.join(os.path.dirname(program), "Quillfare.ini")

    launcher = start(program, work, standins)
    try:
        tray_icon()
        execute(FIRST)
        execute(SECOND)
        wait_until("two handler calls", lambda: len(standins.calls("browser")) == 2)
        with open(settings, encoding="utf-8") as f:
            text = f.read()
        # The global shortcut's key, written at the first start after the list's
        # Count; how often and how lately each was opened in a section of its own.
        check(text.startswith(f"[Recent]\nCount=2\n0={SECOND}\n1={FIRST}\n\n[Options]\n"
                              "Hotkey=Meta+R\n\n[Use]\nCount=2\n"), f"settings file: {text!r}")
        check(f" {FIRST}\n" in text and f" {SECOND}\n" in text, f"settings file: {text!r}")

        # Leave with "S&alir" and start again.
        leave(launcher)
        wait_until("the icon to go", lambda: not tray_icons())

        launcher = start(program, work, standins)
        tray_icon()

        # The drop-down list holds both, the newer first.
        show_window()
        key("alt+Down")
        wait_until("the drop-down list", popups)
        screenshot(os.path.join(SHOTS, "1-dropdown.png"))
        key("Escape")
        wait_until("the drop-down list to close", lambda: not popups())
        # Hidden again with "&Ocultar": choosing from "Re-Abrir" leaves it hidden.
        menu_key("o", lambda: not visible_windows(name=TITLE), "the window to hide")

        # "Re-Abrir" lists them in the same order; its second item opens the first target exactly.
        before = len(standins.calls("browser"))
        open_reopen_submenu()
        screenshot(os.path.join(SHOTS, "2-reabrir.png"))
        key("Down")
        key("Return")
        calls = wait_until("the handler's call", lambda: standins.calls("browser")[before:] and
                           standins.calls("browser"))
        targets = sorted(args[0] for _, args in calls)
        check(targets == sorted([FIRST, SECOND, FIRST]), f"handler received {targets!r}")

        # Its first item opens the newer one.
        open_reopen_submenu()
        key("Return")
        calls = wait_until("the handler's call", lambda: len(standins.calls("browser")) == 4 and
                           standins.calls("browser"))
        targets = sorted(args[0] for _, args in calls)
        check(targets == sorted([FIRST, SECOND, FIRST, SECOND]), f"handler received {targets!r}")
        with open(settings, encoding="utf-8") as f:
            check(f.read() == text, "re-opening changed the settings file")
        handled_so_far(tray_icon())
        check(not visible_windows(name=TITLE), "re-opening showed the window")

        leave(launcher)
    finally:
        stop_process(launcher)
    print("e2e recent list: ok; screenshots in", SHOTS)
    return 0


if __name__ == "__main__":
    sys.exit(main())

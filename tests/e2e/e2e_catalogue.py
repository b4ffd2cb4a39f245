"""The site catalogue as its user reaches it: right click on the tray icon, walk
into the catalogue with the keyboard by its access keys, choose an entry, and
the default handler for web addresses (a recording stand-in) receives that entry's address and
nothing else changes. A submenu filled as it opens shows every entry: the
fifteenth of "Social Networking" is fourteen steps down from the first."""
import os
import sys

from xsession_helpers import (check, handled_so_far, key, launcher_with_standins, pop_tray_menu,
                              popup_windows, running, screenshot, tray_icon, visible_windows,
                              wait_until)

SHOTS = os.path.join(os.environ.get("QF_BINARY_DIR", "/tmp"), "e2e-shots", "catalogue")


def main():
    standins, work, program = launcher_with_standins()
    with running([program], cwd=work, env=standins.environment()) as launcher:
        icon = tray_icon()
        top = pop_tray_menu(icon)
        screenshot(os.path.join(SHOTS, "1-menu.png"))

        # "Farrowline &Club" > "Asunto" (automatic key A) > "Penal" (P): each key
        # opens the next level; Return chooses its one entry, "AJP".
        opened = {top}
        for letter in ("c", "a", "p"):
            key(letter)
            new = wait_until(f"the submenu opened by {letter!r}",
                             lambda: set(popup_windows("Quillfare", exclude=[icon])) - opened)
            opened |= new
        screenshot(os.path.join(SHOTS, "2-submenus.png"))
        key("Return")

        wait_until("the handler's call", lambda: standins.calls("browser"))
        wait_until("the menus to close", lambda: not popup_windows("Quillfare", exclude=[icon]))
        # A second call would be started by the same choice, with the first: once
        # the program has handled a later event (its tooltip, most of a second
        # later), a record made as quickly as the first one's is there too.
        handled_so_far(icon)
        calls = standins.calls("browser")
        check(len(calls) == 1, f"handler called {len(calls)} times")
        folder, arguments = calls[0]
        check(arguments == ["http://www.ajp.com.mx/derecho-penal"], f"handler received {arguments!r}")
        check(folder == work, f"handler ran in {folder!r}, not the launcher's own folder")
        check(launcher.poll() is None, "the launcher ended")
        check(not visible_windows(name="Quillfare 2013"), "choosing an entry showed the window")

        # "Farrowline &Club" > "E&je" > "&Social" > "&Social Networking", each filled
        # as it opens; its last entry, "Plaxo Pulse", fourteen steps down.
        top = pop_tray_menu(icon)
        opened = {top}
        for letter in ("c", "j", "s", "s"):
            key(letter)
            new = wait_until(f"the submenu opened by {letter!r}",
                             lambda: set(popup_windows("Quillfare", exclude=[icon])) - opened)
            opened |= new
        screenshot(os.path.join(SHOTS, "3-social-networking.png"))
        for _ in range(14):
            key("Down")
        key("Return")
        wait_until("the second call", lambda: len(standins.calls("browser")) == 2)
        folder, arguments = standins.calls("browser")[1]
        check(arguments == ["http://www.plaxo.com/pulse"], f"handler received {arguments!r}")
        wait_until("the menus to close", lambda: not popup_windows("Quillfare", exclude=[icon]))

        # Leave by "S&alir".
        pop_tray_menu(icon)
        key("a")
        check(launcher.wait(timeout=10) == 0, "the launcher did not end cleanly")
    print("e2e catalogue: ok; screenshots in", SHOTS)
    return 0


if __name__ == "__main__":
    sys.exit(main())

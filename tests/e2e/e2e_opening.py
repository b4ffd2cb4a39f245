"""Opening targets as a user of a native launcher expects, on a real X server
with default handlers stood in by desktop entries and a mimeapps.list: a "~/"
target opens the file in the home folder and is remembered as typed; a web
address whose handler stays open hides the window at once and is handed over
exactly, Enter with the completion list shown opening the typed text; the
window shown again takes the keyboard at once; Escape closes the list and keeps
the text, and Enter then opens it; arrow down and Enter open the suggestion;
"Administrar Archivos" starts the folder handler with no folder."""
import collections
import os
import subprocess
import sys

from e2e_recentlist import TITLE, menu_key, popups, show_window
from xsession_helpers import (check, key, launcher_with_standins, screenshot, stop_process,
                              tray_icon, type_text, visible_windows, wait_until)

SHOTS = os.path.join(os.environ.get("QF_BINARY_DIR", "/tmp"), "e2e-shots", "opening")
LONGER = "https://example.org/longer-page"


def completion_list():
    """The completion list: the one popup of ours while typing."""
    return popups()


def new_call(standins, name, before):
    """The one call of `name` made since `before` (what calls() gave then)."""
    calls = wait_until(f"the {name}'s call", lambda: len(standins.calls(name)) > len(before) and
                       standins.calls(name))
    added = collections.Counter((folder, tuple(args)) for folder, args in calls)
    added.subtract((folder, tuple(args)) for folder, args in before)
    made = list(added.elements())
    check(len(made) == 1, f"{name} calls since: {made!r}")
    return list(made[0][1])


def type_with_completions(prefix):
    """Shows the window, types `prefix` over its text and waits for the list."""
    show_window()
    key("ctrl+a")
    type_text(prefix)
    wait_until("the completion list", completion_list)


def main():
    standins, work, program = launcher_with_standins()
    settings = os.path.join(os.path.dirname(program), "Quillfare.ini")
    with open(settings, "w", encoding="utf-8") as f:
        f.write(f"[Recent]\nCount=1\n0={LONGER}\n")
    home_file = os.path.join(os.environ["HOME"], "notas.txt")
    with open(home_file, "w") as f:
        f.write("hola\n")

    launcher = subprocess.Popen([program], cwd=work, env=standins.environment())
    try:
        tray_icon()

        # "~/" stands for the home folder; the list keeps what was typed.
        show_window()
        type_text("~/notas.txt")
        key("Return")
        wait_until("the window to hide", lambda: not visible_windows(name=TITLE))
        calls = wait_until("the editor's call", lambda: standins.calls("editor"))
        check(calls[0][1] == [home_file], f"editor received {calls[0][1]!r}")
        with open(settings, encoding="utf-8") as f:
            text = f.read()
        check("0=~/notas.txt\n" in text, f"settings file: {text!r}")

        # A handler that stays open: the window hides at once, the handler runs
        # on; Enter with the completion list shown opens the typed text.
        standins.hold("browser")
        type_with_completions("https://example.org/lo")
        screenshot(os.path.join(SHOTS, "1-completions.png"))
        key("Return")
        wait_until("the window to hide", lambda: not visible_windows(name=TITLE), timeout=5)
        calls = wait_until("the browser's call", lambda: standins.calls("browser"))
        check(calls[0][1] == ["https://example.org/lo"], f"browser received {calls[0][1]!r}")
        check(standins.finished("browser") == 0, "the handler had ended: it was waited for")
        standins.release("browser")
        wait_until("the handler to end", lambda: standins.finished("browser") == 1)

        # Shown again, the window takes the keyboard in its field: typing there
        # brings the list back. Escape closes it and keeps the typed text, which
        # Enter then opens.
        before = standins.calls("browser")
        type_with_completions("https://example.org/l")
        key("Escape")
        wait_until("the list to close", lambda: not completion_list())
        check(visible_windows(name=TITLE), "Escape hid the window")
        screenshot(os.path.join(SHOTS, "2-escape.png"))
        key("Return")
        wait_until("the window to hide", lambda: not visible_windows(name=TITLE), timeout=5)
        received = new_call(standins, "browser", before)
        check(received == ["https://example.org/l"], f"browser received {received!r}")

        # Arrow down moves to the suggestion; Enter opens it.
        before = standins.calls("browser")
        type_with_completions("https://example.org/lo")
        key("Down")
        screenshot(os.path.join(SHOTS, "3-suggestion.png"))
        key("Return")
        wait_until("the window to hide", lambda: not visible_windows(name=TITLE), timeout=5)
        received = new_call(standins, "browser", before)
        check(received == [LONGER], f"browser received {received!r}")

        # "Administrar Archivos": the folder handler, no folder.
        menu_key("n", lambda: standins.calls("files"), "the folder handler's call")
        calls = standins.calls("files")
        check(len(calls) == 1 and calls[0][1] == [], f"folder handler received {calls!r}")
        check(not visible_windows(name=TITLE), "the window showed")

        menu_key("a", lambda: launcher.poll() is not None, "the launcher to end")
    finally:
        standins.release("browser")
        stop_process(launcher)
    print("e2e opening: ok; screenshots in", SHOTS)
    return 0


if __name__ == "__main__":
    sys.exit(main())

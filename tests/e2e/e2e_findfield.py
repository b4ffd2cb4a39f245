"""The field as a user of a desktop launcher meets it, on a real X server: the
keys typed right after Super+R all land in the field, even before the window
is up; the next Super+R shows the last text selected, so what is typed
replaces it; the window comes up centred on the screen under the pointer; the
list shows installed applications, catalogue sites and files with their icons;
Enter on an application row starts it through its desktop entry, in front
(with the time of the key press in its startup id), and nothing of our own
activation token reaches it."""
import os
import subprocess
import sys

from xsession_helpers import (active_window, check, geometry, handled_so_far, key,
                              launcher_with_standins, mouse_at,
                              popup_windows, process_windows, run, screenshot, settled_screen,
                              stop_process, tray_icon, type_text, wait_until)

SHOTS = os.path.join(os.environ.get("QF_BINARY_DIR", "/tmp"), "e2e-shots", "findfield")
TITLE = "Quillfare 2013"


def recording_application(standins, name, keys):
    """A desktop entry whose program records its arguments and environment."""
    record = os.path.join(standins.calls_dir, name)
    program = os.path.join(standins.dir, "apps", name)
    os.makedirs(os.path.dirname(program), exist_ok=True)
    with open(program, "w") as f:
        f.write("#!/bin/sh\n"
                f"r=$(mktemp '{record}.XXXXXX')\n"
                "{ printf 'ARG=%s\\n' \"$@\"; env; } > \"$r.tmp\" && mv \"$r.tmp\" \"$r\"\n")
    os.chmod(program, 0o755)
    applications = os.path.join(os.environ["XDG_DATA_HOME"], "applications")
    os.makedirs(applications, exist_ok=True)
    entry = os.path.join(applications, name + ".desktop")
    with open(entry, "w") as f:
        f.write(f"[Desktop Entry]\nType=Application\nExec=\"{program}\" --entry\n{keys}")
    return entry


def launches(standins, name):
    found = []
    for entry in sorted(os.listdir(standins.calls_dir)):
        path = os.path.join(standins.calls_dir, entry)
        if entry.startswith(name + ".") and not entry.endswith(".tmp") and os.path.getsize(path):
            with open(path) as f:
                lines = f.read().splitlines()
            found.append(([l[4:] for l in lines if l.startswith("ARG=")],
                          dict(l.split("=", 1) for l in lines if "=" in l and not l.startswith("ARG="))))
    return found


def shown(launcher):
    return process_windows(launcher.pid, "^" + TITLE + "$")


def summon(launcher, then_type=None, pointer=None):
    """Super+R, and the text typed at once after it, in one go as a user does.
    The launcher has handled every event before it first (the previous
    Super+R's release among them); the pointer is then put at `pointer`
    (x, y) if given."""
    handled_so_far(tray_icon())
    if pointer is not None:
        mouse_at(*pointer)
    args = ["xdotool", "key", "super+r"]
    if then_type is not None:
        args += ["type", "--delay", "12", "--", then_type]
    run(*args)
    window = wait_until("the window", lambda: shown(launcher))[0]
    wait_until("the window to take the keyboard", lambda: active_window() == str(window))
    return window


def list_drawn():
    """Waits for the suggestion list under the field, drawn and still."""
    wait_until("the suggestion list", lambda: popup_windows("Quillfare"))
    settled_screen("the suggestion list drawn")


def main():
    standins, work, program = launcher_with_standins()
    env = standins.environment()
    # The icon themes the session has, and a desktop that names one; Qt's own
    # theme for it, not a platform-theme plugin the machine may have.
    os.symlink(os.path.join(os.environ["XDG_DATA_DIRS"], "icons"),
               os.path.join(standins.dir, "system", "icons"))
    env["XDG_CURRENT_DESKTOP"] = "GNOME"
    env["QT_QPA_PLATFORMTHEME"] = "gnome"
    env["XDG_ACTIVATION_TOKEN"] = "not-for-children"
    entry = recording_application(standins, "notas", "Name=Notas Rápidas\nGenericName=Text Editor\n"
                                  "Keywords=apuntes;\nIcon=accessories-text-editor\n")
    recording_application(standins, "calculadora", "Name=Calculadora\nIcon=accessories-calculator\n")
    typed_program = standins.add("rec-prog")
    files = os.path.join(standins.dir, "cwd", "carpeta")
    os.makedirs(os.path.join(files, "documentos"))
    for name in ("notas.txt", "nota-vieja.txt"):
        open(os.path.join(files, name), "w").close()

    settings = os.path.join(os.path.dirname(program), "Quillfare.ini")
    with open(settings, "w", encoding="utf-8") as f:
        f.write(f"[Recent]\nCount=2\n0={files}/notas.txt\n1=https://example.org/notebook\n")
    launcher = subprocess.Popen([program], cwd=work, env=env)
    try:
        # Once the launcher has handled an event after its start, its
        # shortcut is bound (summon makes sure of it).
        tray_icon()

        # Every key typed right after the shortcut lands in the field.
        run("xdotool", "mousemove", "900", "300")
        window = summon(launcher, typed_program)
        settled_screen("the typed path drawn")
        screenshot(os.path.join(SHOTS, "1-typed-at-once.png"))
        key("Return")
        calls = wait_until("the program's call", lambda: standins.calls("rec-prog"))
        check(len(calls) == 1, f"rec-prog called {calls!r}")
        wait_until("the window to hide", lambda: not shown(launcher))

        # Centred on the screen under the pointer (one screen here; its work
        # area leaves out the notification area's strip at the bottom).
        window = summon(launcher)
        x, y, w, h = geometry(window)
        screen_w = int(run("xdotool", "getdisplaygeometry").split()[0])
        check(abs((x + w // 2) - screen_w // 2) <= 8, f"window at {x},{y} {w}x{h}: not centred")
        key("super+r")
        wait_until("the window to hide", lambda: not shown(launcher))

        # The last text comes back selected: what is typed replaces it, so
        # the same path opens again rather than itself twice over.
        summon(launcher, typed_program)
        key("Return")
        wait_until("the program's second call", lambda: len(standins.calls("rec-prog")) == 2)
        wait_until("the window to hide", lambda: not shown(launcher))
        check(not process_windows(launcher.pid, "^Warning$"), "the text was added to, not replaced")

        # The list: applications with their icons, the catalogue's sites, files.
        summon(launcher, "notas")
        list_drawn()
        screenshot(os.path.join(SHOTS, "3-applications.png"))
        key("ctrl+a")
        type_text("twitter")
        list_drawn()
        screenshot(os.path.join(SHOTS, "4-sites.png"))
        key("ctrl+a")
        type_text(files + "/")
        list_drawn()
        screenshot(os.path.join(SHOTS, "5-files.png"))
        key("ctrl+a")
        type_text("calculadorra")  # one letter too many
        list_drawn()
        screenshot(os.path.join(SHOTS, "6-typo.png"))
        key("ctrl+a")
        type_text("not")  # an application, recent targets, sites
        list_drawn()
        screenshot(os.path.join(SHOTS, "7-mixed.png"))

        # Enter on an application row starts its entry, in front.
        key("ctrl+a")
        type_text("apuntes")
        list_drawn()
        key("Down")
        key("Return")
        started = wait_until("the application's start", lambda: launches(standins, "notas"))
        arguments, environment = started[0]
        check(arguments == ["--entry"], f"the application got {arguments!r}")
        check(environment.get("GIO_LAUNCHED_DESKTOP_FILE") == entry,
              f"not started through its entry: {environment.get('GIO_LAUNCHED_DESKTOP_FILE')!r}")
        startup = environment.get("DESKTOP_STARTUP_ID", "")
        check("_TIME" in startup and int(startup.rsplit("_TIME", 1)[1]) > 0,
              f"startup id {startup!r}")
        check("XDG_ACTIVATION_TOKEN" not in environment, "our activation token reached it")
        wait_until("the window to hide", lambda: not shown(launcher))
        with open(settings, encoding="utf-8") as f:
            check("0=Notas Rápidas\n" in f.read(), "the name is not in the recent list")
    finally:
        stop_process(launcher)
    print("e2e find field: ok; screenshots in", SHOTS)
    return 0


if __name__ == "__main__":
    sys.exit(main())

# What the private session scripts share (sourced by scripts/x-session.sh,
# scripts/wayland-session.sh and scripts/unit-session.sh, with a name for the
# temporary folder): a temporary folder, the processes started (stopped at
# exit, last first, each by its PID), waiting, an Xvfb on a free display, a
# private HOME with its XDG folders and a private view of the machine's own
# files, a private D-Bus session bus (scripts/private-bus.conf: nothing the
# machine has installed can be started on it) and a private accessibility bus;
# a session whose programs are missing ends with status 77 (skipped), or under
# CI=true fails.
#   source scripts/session-common.sh <name>

scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Whether no other user could change what `path` is: every folder from the
# root down ours or root's, writable by neither group nor others, not sticky.
unshared_path() {
    local path=$1 part here="" owner mode
    [[ $path == /* && -d $path ]] || return 1
    for part in "" ${path//\// }; do
        here=${here%/}/$part
        read -r owner mode < <(stat -L -c '%u %a' "$here") || return 1
        [[ $owner == 0 || $owner == "$(id -u)" ]] || return 1
        ((8#$mode & 01022)) && return 1
    done
    return 0
}

# The session's folder goes where no other user could change it, as a real
# home and runtime folder are (the launcher keeps its settings beside a copy
# only on such a path): as root in /run, which other users may still enter;
# else in the user's own runtime or cache folder; failing those, with the
# machine's temporary files. QF_SESSION_PARENT names another.
session_parent() {
    local candidate
    if [[ -n ${QF_SESSION_PARENT:-} ]]; then
        echo "$QF_SESSION_PARENT"
        return
    fi
    if [[ $(id -u) -eq 0 ]]; then
        set -- /run /var/lib
    else
        set -- "${XDG_RUNTIME_DIR:-}" "${XDG_CACHE_HOME:-${HOME:-/nonexistent}/.cache}"
    fi
    for candidate in "$@"; do
        if [[ -n $candidate && -w $candidate ]] && unshared_path "$candidate"; then
            echo "$candidate"
            return
        fi
    done
    echo "${TMPDIR:-/tmp}"
}

work=$(mktemp -d "$(session_parent)/qf-$1.XXXXXX")
session_name=$1
pids=()

stop_all() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
    done
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        for _ in $(seq 50); do kill -0 "${pids[i]}" 2>/dev/null || break; sleep 0.1; done
        kill -9 "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
    rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

need() { # need <program>...: a session that cannot start is reported, not failed
    local missing=() program
    for program in "$@"; do
        command -v "$program" >/dev/null 2>&1 || missing+=("$program")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    # Under CI scripts/deps.sh has installed them all: one missing is a fault.
    if [[ ${CI:-} == true ]]; then
        echo "$session_name: FAIL: ${missing[*]} missing (scripts/deps.sh installs it)" >&2
        exit 1
    fi
    echo "$session_name: SKIP: ${missing[*]} missing (scripts/deps.sh installs it)" >&2
    exit 77 # CTest's SKIP_RETURN_CODE for every test run in a session
}

wait_for() { # wait_for <tries of 0.1 s> <command...>
    local tries=$1; shift
    for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}

start_xvfb() { # start_xvfb <width>x<height>x<depth>; sets DISPLAY
    # Xvfb picks a free display number and writes it to the descriptor we give it.
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    wait_for 100 test -s "$work/display" || { echo "$session_name: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
}

start_xorg_two_monitors() { # start_xorg_two_monitors; sets DISPLAY
    # Two monitors side by side, as RandR reports them to programs: Xorg with
    # the dummy video driver, whose outputs DUMMY0 and DUMMY1 are switched on
    # and placed with xrandr (1920x1080 on the left, 1280x1024 on the right).
    # Run as an ordinary user, so it does not look for a console to take.
    cat >"$work/xorg.conf" <<'CONF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 3200 1080
    EndSubSection
EndSection
CONF
    local as_user=()
    mkdir -p "$work/xorg"
    if [[ $(id -u) -eq 0 ]]; then
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        chmod 755 "$work"
        chown nobody:nogroup "$work/xorg"
        # The sockets' folder as the system keeps it, before a user's server makes it.
        mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
    fi
    "${as_user[@]}" /usr/lib/xorg/Xorg -displayfd 3 -config "$work/xorg.conf" -configdir "$work" \
        -logfile "$work/xorg/xorg.log" -nolisten tcp -noreset -novtswitch 3>"$work/display" \
        >"$work/xorg.out" 2>&1 &
    pids+=($!)
    wait_for 100 test -s "$work/display" ||
        { echo "$session_name: Xorg did not start" >&2; cat "$work/xorg.out" "$work/xorg/xorg.log" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    xrandr --addmode DUMMY1 1280x1024 &&
        xrandr --output DUMMY0 --mode 1920x1080 --pos 0x0 --primary \
               --output DUMMY1 --mode 1280x1024 --right-of DUMMY0 ||
        { echo "$session_name: xrandr could not set up two monitors" >&2; xrandr >&2; exit 1; }
}

private_home() {
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
           XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    # Temporary files too, so they go with the session; as /tmp is, for a
    # test that runs a program as another user.
    export TMPDIR="$work/tmp"
    mkdir -p "$TMPDIR"
    chmod 711 "$work"
    chmod 1777 "$TMPDIR"
    private_system
}

private_system() { # what a test may read of the machine's own files
    # Only what the project installs (scripts/deps.sh) is in sight: the MIME
    # database, the hicolor and Adwaita icon and cursor themes, openbox's
    # configuration and theme, the fonts of scripts/test-fonts.conf. Not the
    # machine's applications and their mimeapps.list, autostart entries, D-Bus
    # services, other themes or fonts, GSettings and its dconf, GIO's modules.
    local system="$work/system"
    mkdir -p "$system/data/icons" "$system/data/themes" "$system/config" "$system/gio-modules"
    ln -s /usr/share/mime "$system/data/mime"
    ln -s /usr/share/icons/hicolor "$system/data/icons/hicolor"
    ln -s /usr/share/icons/Adwaita "$system/data/icons/Adwaita"
    ln -s /usr/share/themes/Clearlooks "$system/data/themes/Clearlooks"
    ln -s /etc/xdg/openbox "$system/config/openbox"
    export XDG_DATA_DIRS="$system/data" XDG_CONFIG_DIRS="$system/config" \
           XCURSOR_PATH="$system/data/icons" XCURSOR_THEME=Adwaita XCURSOR_SIZE=24 \
           FONTCONFIG_FILE="$scripts/test-fonts.conf" \
           GIO_MODULE_DIR="$system/gio-modules" GIO_USE_VFS=local GSETTINGS_BACKEND=memory
    unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME GTK_USE_PORTAL
}

session_bus() { # a bus that can start only what a test puts in $QF_BUS_SERVICES
    cp "$scripts/private-bus.conf" "$work/bus.conf"
    export QF_BUS_SERVICES="$work/services"
    mkdir -p "$QF_BUS_SERVICES"
    dbus-daemon --config-file="$work/bus.conf" --nofork --address="unix:path=$work/bus" \
        >"$work/dbus.log" 2>&1 &
    pids+=($!)
    wait_for 50 test -S "$work/bus"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
}

accessibility_bus() { # after session_bus: the AT-SPI bus, with Qt's bridge switched on
    # The launcher answers org.a11y.Bus on the session bus and runs the
    # accessibility bus as its own child, which it ends when it is stopped;
    # the registry daemon is started on that bus when a client first asks.
    # It needs the machine's GSettings schemas (their defaults; no dconf here).
    XDG_DATA_DIRS=/usr/local/share:/usr/share \
        /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 --screen-reader=1 \
        >"$work/a11y.log" 2>&1 &
    pids+=($!)
    wait_for 100 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress || { echo "$session_name: the accessibility bus did not start" >&2; cat "$work/a11y.log" >&2; exit 1; }
    # Qt asks the session bus whether a screen reader runs; say so outright.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
    unset NO_AT_BRIDGE
}

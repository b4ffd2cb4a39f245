#!/usr/bin/env bash
# Runs one command inside a private desktop session: Xvfb on a free display,
# a private D-Bus session bus, the openbox window manager and the trayer
# notification area. HOME and the XDG folders point into a temporary folder, so
# nothing the programs write reaches the real user's files. Only the processes
# started here are stopped afterwards, by PID. Exits with the command's status.
#   scripts/x-session.sh <command> [args...]
set -u

work=$(mktemp -d "${TMPDIR:-/tmp}/qf-xsession.XXXXXX")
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

wait_for() { # wait_for <tries of 0.1 s> <command...>
    local tries=$1; shift
    for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}

# Xvfb picks a free display number and writes it to the descriptor we give it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 100 test -s "$work/display" || { echo "x-session: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP DESKTOP_SESSION
export QT_QPA_PLATFORM=xcb

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
       XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

dbus-daemon --session --nofork --address="unix:path=$work/bus" >"$work/dbus.log" 2>&1 &
pids+=($!)
wait_for 50 test -S "$work/bus"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 100 xprop -root _NET_SUPPORTING_WM_CHECK || { echo "x-session: openbox did not start" >&2; exit 1; }

trayer --edge bottom --align right --widthtype request --height 32 --SetDockType true \
    --SetPartialStrut true --transparent false --tint 0xdddddd >"$work/trayer.log" 2>&1 &
pids+=($!)
export QF_TRAYER_PID=$! # a test may stop the notification area and start its own
wait_for 100 xdotool search --classname trayer || { echo "x-session: trayer did not start" >&2; exit 1; }
sleep 0.3 # trayer takes the tray selection right after mapping its panel

"$@"

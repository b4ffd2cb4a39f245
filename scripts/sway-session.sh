#!/usr/bin/env bash
# Runs one command inside a private sway session (wlroots' headless backend,
# one 1280x1024 output, no input devices, no XWayland), with a private D-Bus
# session bus and HOME. The command starts its own panel (waybar) when it
# wants one. Only the processes started here are stopped, by PID.
#   scripts/sway-session.sh <command> [args...]
set -u
[[ $# -gt 0 ]] || { echo "usage: sway-session.sh <command> [args...]" >&2; exit 2; }

source "$(dirname "$0")/session-common.sh" sway-session
need sway swaymsg dbus-daemon
private_home
unset DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION SWAYSOCK

cat >"$work/sway.config" <<CONFIG
output HEADLESS-1 resolution 1280x1024 background #2a5a7a solid_color
xwayland disable
default_border normal
CONFIG
session_bus

# sway refuses to run as root: under root (CI) it runs as nobody, in a runtime
# folder of its own, and clients reach it by the socket's full path.
as_user=() sway_run=$XDG_RUNTIME_DIR
if [[ $(id -u) -eq 0 ]]; then
    need setpriv
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    sway_run=$work/sway-run
    mkdir -p "$sway_run" && chmod 700 "$sway_run" && chown nobody:nogroup "$sway_run"
    chmod 755 "$work"
    chmod 644 "$work/sway.config"
fi
env XDG_RUNTIME_DIR="$sway_run" HOME="$sway_run" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_user[@]}" sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
pids+=($!)
socket() { ls "$sway_run" 2>/dev/null | grep -m1 '^wayland-[0-9]*$'; }
has_socket() { [[ -n $(socket) ]]; }
has_ipc() { compgen -G "$sway_run/sway-ipc.*.sock" >/dev/null; }
if ! wait_for 100 has_socket; then
    echo "sway-session: sway did not start" >&2
    cat "$work/sway.log" >&2
    exit 1
fi
export WAYLAND_DISPLAY=$sway_run/$(socket) XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway
export QT_QPA_PLATFORM=wayland
wait_for 50 has_ipc
export SWAYSOCK=$(ls "$sway_run"/sway-ipc.*.sock 2>/dev/null | head -1)

"$@"

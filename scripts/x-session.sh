#!/usr/bin/env bash
# Runs one command inside a private desktop session: Xvfb on a free display,
# a private D-Bus session bus, the openbox window manager (or KDE's kwin_x11)
# and the trayer
# notification area. HOME and the XDG folders point into a temporary folder, so
# nothing the programs write reaches the real user's files. Only the processes
# started here are stopped afterwards, by PID. Exits with the command's status.
#   scripts/x-session.sh [--a11y] [--two-monitors] [--kwin] <command> [args...]
# --a11y          a private accessibility (AT-SPI) bus too, with Qt's bridge
#                 on, for tests that walk the programs as a screen reader does
# --two-monitors  Xorg with two monitors side by side instead of Xvfb's one
#                 (1920x1080 on the left, 1280x1024 on the right)
# --kwin          KDE Plasma's window manager, kwin_x11, instead of openbox
#                 (without compositing: Xvfb has no GL)
set -u

a11y=0
two_monitors=0
kwin=0
while [[ ${1:-} == --* ]]; do
    case $1 in
    --a11y) a11y=1 ;;
    --two-monitors) two_monitors=1 ;;
    --kwin) kwin=1 ;;
    *) echo "x-session: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

here=$(dirname "$0")
source "$here/session-common.sh" x-session
need Xvfb dbus-daemon openbox trayer xdotool xprop python3
[[ $a11y -eq 1 ]] && need /usr/libexec/at-spi-bus-launcher dbus-send
[[ $two_monitors -eq 1 ]] && need /usr/lib/xorg/Xorg xrandr setpriv
[[ $kwin -eq 1 ]] && need kwin_x11

if [[ $two_monitors -eq 1 ]]; then
    start_xorg_two_monitors
else
    start_xvfb 1280x1024x24
fi
unset WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP DESKTOP_SESSION
export QT_QPA_PLATFORM=xcb
private_home
session_bus
[[ $a11y -eq 1 ]] && accessibility_bus

if [[ $kwin -eq 1 ]]; then
    KWIN_COMPOSE=${QF_KWIN_COMPOSE:-N} QT_XCB_GL_INTEGRATION=none kwin_x11 >"$work/kwin.log" 2>&1 &
else
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
fi
pids+=($!)
wait_for 100 xprop -root _NET_SUPPORTING_WM_CHECK ||
    { echo "x-session: the window manager did not start" >&2; exit 1; }

trayer --edge bottom --align right --widthtype request --height 32 --SetDockType true \
    --SetPartialStrut true --transparent false --tint 0xdddddd >"$work/trayer.log" 2>&1 &
pids+=($!)
export QF_TRAYER_PID=$! # a test may stop the notification area and start its own
# trayer takes the tray's selection after mapping its panel; a program
# started before that finds no notification area.
wait_for 100 python3 "$here/xselection.py" _NET_SYSTEM_TRAY_S0 ||
    { echo "x-session: trayer did not take the tray" >&2; exit 1; }

"$@"

#!/usr/bin/env bash
# Runs one command inside a private Wayland session: a headless weston (pixman
# renderer, 1280 x 1024, screenshots allowed through its debug protocol) with
# its own XDG_RUNTIME_DIR, and a private D-Bus session bus. HOME and the XDG
# folders point into a temporary folder, so nothing the programs write reaches
# the real user's files. Only the processes started here are stopped
# afterwards, by PID. Exits with the command's status.
#   scripts/wayland-session.sh [--scale N] [--seat] <command> [args...]
# --scale N  the output's scale (weston --scale): 2 for a high-density screen
# --seat     weston draws into a private X server instead (its X11 backend), so
#            the session has a seat: a pointer and a keyboard that xdotool
#            drives through that server (QF_SEAT_DISPLAY names it), windows
#            that the compositor activates, and a clipboard. A headless weston
#            has no seat at all. DISPLAY stays unset: the programs talk Wayland.
# The desktop is one plain colour, QF_WAYLAND_DESKTOP (0xRRGGBB), with no panel;
# QF_WAYLAND_SCALE tells the command the scale.
set -u

scale=1
seat=0
while [[ $# -gt 0 ]]; do
    case $1 in
    --scale) scale=$2; shift 2 ;;
    --seat) seat=1; shift ;;
    *) break ;;
    esac
done
[[ $# -gt 0 ]] || { echo "usage: wayland-session.sh [--scale N] [--seat] <command> [args...]" >&2; exit 2; }

source "$(dirname "$0")/session-common.sh" wayland-session
need weston dbus-daemon
[[ $seat -eq 1 ]] && need Xvfb xdotool weston-screenshooter weston-debug
private_home
unset DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_SCALE_FACTOR

export QF_WAYLAND_DESKTOP=${QF_WAYLAND_DESKTOP:-0x2a5a7a} QF_WAYLAND_SCALE=$scale
# No panel, no lock, no animations: what a test sees is the desktop colour and
# the windows, each at once.
cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
background-color=0xff${QF_WAYLAND_DESKTOP#0x}
cursor-theme=$XCURSOR_THEME
cursor-size=32
panel-position=none
locking=false
animation=none
startup-animation=none
close-animation=none
focus-animation=none
EOF

session_bus

# The desktop is 1280 x 1024 at any scale; the output has scale times as many pixels.
backend=(--backend=headless-backend.so --width=1280 --height=1024)
if [[ $seat -eq 1 ]]; then
    # One pixel column wider than weston's window, for the pointer to wait in
    # while weston starts (see take_pointer below).
    start_xvfb "$((1280 * scale + 1))x$((1024 * scale))x24"
    xdotool mousemove "$((1280 * scale))" 0
    backend=(--backend=x11-backend.so --width=1280 --height=1024)
fi

socket=qf-wayland-$$
weston "${backend[@]}" --use-pixman --scale="$scale" --debug --socket="$socket" \
    --config="$work/weston.ini" --log="$work/weston.log" >"$work/weston.out" 2>&1 &
pids+=($!)
if ! wait_for 100 test -S "$XDG_RUNTIME_DIR/$socket"; then
    echo "wayland-session: weston did not start" >&2
    cat "$work/weston.log" "$work/weston.out" >&2
    exit 1
fi
export WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland

# Weston's X11 backend turns an X pointer position into one on its output with
# a transformation it works out when it first draws that output, and takes
# every X motion as a step from the position before. A pointer that is already
# inside its window when the window maps (Xvfb starts it in the middle of the
# screen) is announced before that first drawing: weston's pointer lands on a
# position that is not a number, and from then on lies off where the X pointer
# is, so clients get no pointer events where tests press. So the pointer waits
# outside the window until weston has drawn its output (a screenshot is taken
# only once it has), then enters it, and the session goes on once weston tells
# the desktop's background that its pointer is where the X pointer is.
take_pointer() {
    local x=$((640 * scale)) y=$((512 * scale)) watch
    mkdir -p "$work/first-shot"
    (cd "$work/first-shot" && weston-screenshooter) >/dev/null 2>&1 ||
        { echo "wayland-session: weston took no screenshot" >&2; exit 1; }
    weston-debug proto >"$work/pointer.log" 2>&1 &
    watch=$!
    pointer_at_middle() {
        xdotool mousemove "$((x + scale))" "$y" mousemove "$x" "$y" &&
            grep -qE 'ev wl_pointer@[0-9]+\.(enter|motion)\(.*, 640\.0+, 512\.0+\)' "$work/pointer.log"
    }
    if ! wait_for 100 pointer_at_middle; then
        kill "$watch"
        echo "wayland-session: weston's pointer did not follow the X pointer into its window" >&2
        exit 1
    fi
    kill "$watch"
    wait "$watch" 2>/dev/null
}

if [[ $seat -eq 1 ]]; then
    take_pointer
    export QF_SEAT_DISPLAY=$DISPLAY
    unset DISPLAY
fi

"$@"

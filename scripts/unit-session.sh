#!/usr/bin/env bash
# Runs one unit or widget test in a session of its own: a private HOME with
# its XDG folders, the private view of the machine's own files that every test
# session has (scripts/session-common.sh), and no desktop: no display, and a
# session bus that is not there, so a test that wants one starts its own.
# Exits with the test's status.
#   scripts/unit-session.sh <test> [args...]
set -u
[[ $# -gt 0 ]] || { echo "usage: unit-session.sh <test> [args...]" >&2; exit 2; }

outer_tmp=${TMPDIR:-/tmp}
source "$(dirname "$0")/session-common.sh" unit-session
private_home
# Each test makes and removes its own temporary folders, where the machine
# keeps them: some hold sockets, whose paths must stay short.
export TMPDIR=$outer_tmp
unset DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION XDG_SESSION_TYPE
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"

"$@"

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
# The private HOME goes where the user's cache is, not under a sticky /tmp:
# some tests need a home folder no other user could change, as a real one is.
cache=${XDG_CACHE_HOME:-${HOME:-/nonexistent}/.cache}
if mkdir -p "$cache" 2>/dev/null && [[ -w $cache ]]; then
    export QF_SESSION_PARENT=$cache
fi
source "$(dirname "$0")/session-common.sh" unit-session
unset QF_SESSION_PARENT
private_home
# Each test makes and removes its own temporary folders, where the machine
# keeps them: some hold sockets, whose paths must stay short.
export TMPDIR=$outer_tmp
unset DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION XDG_SESSION_TYPE
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"

"$@"

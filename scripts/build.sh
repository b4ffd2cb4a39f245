#!/usr/bin/env bash
# Configures and builds one flavour of the project into its own folder.
#   scripts/build.sh [release|asan|fuzz]
# release: the programs, unit, widget and end-to-end tests, benchmarks  -> build/
# asan:    the same libraries and the unit tests with -fsanitize=address,undefined -> build-asan/
# fuzz:    the libFuzzer targets, built with clang                     -> build-fuzz/
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
jobs=${QF_JOBS:-$(nproc)} # QF_JOBS: fewer, on a machine shared with other work

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Paths relative to the checkout, so that clones and worktrees share one cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

case $flavour in
release) dir=build; extra=() ;;
asan) dir=build-asan; extra=(-DQF_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
fuzz) dir=build-fuzz; extra=(-DQF_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
*) echo "build: unknown flavour $flavour" >&2; exit 2 ;;
esac

# Configured every time (quick once configured), so a flavour's options reach
# a folder configured before they changed.
cmake -S "$top" -B "$top/$dir" -G Ninja "${launcher[@]}" "${extra[@]}" >/dev/null
cmake --build "$top/$dir" --parallel "$jobs"

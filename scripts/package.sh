#!/usr/bin/env bash
# Writes the Debian packages of both programs (quillfare, gorvennesindrel).
#   scripts/package.sh                  installs what is missing, builds the release
#                                       flavour (build/) and writes the packages into dist/
#   scripts/package.sh --build-dir <folder> [--out <folder>]
#                                       packages an existing build as it stands
# Install one with: sudo apt install ./dist/quillfare_<version>_<arch>.deb
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=
out=$top/dist
while [[ $# -gt 0 ]]; do
    case $1 in
    --build-dir) build=$(cd "$2" && pwd); shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "package: unknown argument $1 (--build-dir <folder>, --out <folder>)" >&2; exit 2 ;;
    esac
done

if [[ -z $build ]]; then
    "$top/scripts/deps.sh"
    "$top/scripts/build.sh" release
    build=$top/build
fi
[[ -f $build/CPackConfig.cmake ]] || { echo "package: $build is not a configured build folder" >&2; exit 2; }

# CPack works in a folder of its own, so two runs (by hand and by the tests)
# never meet; only the finished packages go to the output folder.
work=$(mktemp -d "${TMPDIR:-/tmp}/qf-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "package: cpack failed" >&2
    exit 1
fi
mkdir -p "$out"
for deb in "$work"/*.deb; do
    mv -f "$deb" "$out/"
    echo "$out/$(basename "$deb")"
done

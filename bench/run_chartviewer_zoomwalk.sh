#!/usr/bin/env bash
# The preview's zoom walk on both charts in four windows: the preview's own
# 500 x 500 and a large 1600 x 1000, each on a screen of device-pixel ratio 1
# and 2 (the offscreen platform, scaled by QT_SCALE_FACTOR).
#   bench/run_chartviewer_zoomwalk.sh [build folder, default build] [walks, default 5]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
walks=${2:-5}
for size in "500 500" "1600 1000"; do
    for ratio in 1 2; do
        # shellcheck disable=SC2086
        QT_SCALE_FACTOR=$ratio "$build/bench/bench_chartviewer_zoomwalk" "$walks" $size 2>/dev/null
        echo
    done
done

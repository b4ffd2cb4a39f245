#!/usr/bin/env bash
# Print against the system's own: the first chart fitted to A4 on the A4
# laser queue of a private CUPS server (scripts/cups-session.sh), by Print in
# the preview and by lp -o fit-to-page of the chart's exported PDF, taken in
# turns; medians until CUPS has the job and until the printer's data is filed,
# and the ratio of ours to lp's.
#   bench/run_chartviewer_printjob.sh [build folder, default build] [runs, default 15]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build}")
runs=${2:-15}
dir=$(mktemp -d)
"$top/scripts/cups-session.sh" "$dir" laser >/dev/null 2>&1 &
cups=$!
trap 'kill "$cups" 2>/dev/null; wait "$cups" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 600); do [[ -e $dir/port ]] && break; sleep 0.1; done
export CUPS_SERVER=127.0.0.1:$(cat "$dir/port")
QT_QPA_PLATFORM=offscreen "$build/bench/bench_chartviewer_preview" print "$dir" "$runs" 2>/dev/null

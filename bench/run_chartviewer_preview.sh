#!/usr/bin/env bash
# The preview as its user meets it (bench/bench_chartviewer_preview.cpp), in a
# private X session: the first frame of each chart's preview in fresh
# processes against a preview window shown with no page, taken in turns;
# memory over 100 previews; a selecting drag at 800 %; a 600 dpi PNG.
# Medians, and ratios to the baseline measured in the same run.
#   bench/run_chartviewer_preview.sh [build folder, default build] [runs, default 21]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [[ -z ${DISPLAY:-} ]]; then
    exec "$top/scripts/x-session.sh" "$0" "$@"
fi
build=$(realpath "${1:-$top/build}")
runs=${2:-21}
python3 - "$build/bench/bench_chartviewer_preview" "$runs" <<'PY'
import re, statistics, subprocess, sys, tempfile, os
bench, runs = sys.argv[1], int(sys.argv[2])

def run(*args, env=None):
    out = subprocess.run([bench, *args], capture_output=True, text=True, timeout=300,
                         env=env).stdout
    return {k: float(v) for k, v in re.findall(r"(\w+)=([-\d.]+)", out)}

for chart in ("first", "second"):
    page, empty, shown = [], [], 0
    run("first", chart, "page"); run("first", chart, "empty")  # warm caches
    for i in range(runs):
        for kind in (("page", "empty") if i % 2 == 0 else ("empty", "page")):
            r = run("first", chart, kind)
            (page if kind == "page" else empty).append(r["first_frame_ms"])
            if kind == "page":
                shown += int(r["had_page"])
    p, e = statistics.median(page), statistics.median(empty)
    print(f"{chart} chart: first frame {p:.1f} ms with the page in {shown} of {runs} runs;"
          f" empty window {e:.1f} ms; ratio {p / e:.2f}")

lines = subprocess.run([bench, "memory", "100"], capture_output=True, text=True,
                       timeout=600).stdout.splitlines()
mem = {int(m[0]): (float(m[1]), float(m[2])) for m in
       (re.findall(r"previews=(\d+) heap_mib=([\d.]+) rss_mib=([\d.]+)", l)[0]
        for l in lines if "previews=" in l)}
if 10 in mem and 100 in mem:
    print(f"memory over 100 previews: heap {mem[10][0]:.1f} -> {mem[100][0]:.1f} MiB "
          f"({mem[100][0] - mem[10][0]:+.2f}), RSS {mem[10][1]:.1f} -> {mem[100][1]:.1f} MiB "
          f"({mem[100][1] - mem[10][1]:+.2f}) from the tenth to the hundredth")

r = run("select")
if r:
    print(f"selecting at 800 % in 1600 x 1000: {r['select_move_cpu_ms']:.2f} ms processor, "
          f"{r['select_move_wall_ms']:.2f} ms wall a move (longest {r['select_move_wall_max_ms']:.2f});"
          f" empty page view repaint {r['empty_repaint_cpu_ms']:.3f} ms;"
          f" {int(r['characters_selected'])} characters selected")
with tempfile.TemporaryDirectory() as d:
    r = run("png", "600", os.path.join(d, "chart.png"))
    if r:
        print(f"PNG at 600 dpi: {r['png_ms']:.0f} ms, peak memory rose {r['peak_rise_mib']:.1f} MiB"
              f" over {r['rss_before_mib']:.1f} MiB, file {r['file_mib']:.1f} MiB")
PY

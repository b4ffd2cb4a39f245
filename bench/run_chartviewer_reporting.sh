#!/usr/bin/env bash
# Runs the reporting benchmarks several times and prints medians, with each
# figure as a ratio to the baseline measured in the same run.
#   bench/run_chartviewer_reporting.sh [build folder, default build]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
"$build/bench/bench_chartviewer_reporting" --benchmark_repetitions=7 \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
python3 -c '
import json, sys
runs = json.load(sys.stdin)["benchmarks"]
med = {r["run_name"]: r["real_time"] for r in runs if r.get("aggregate_name") == "median"}
base = med.get("BM_Baseline_DrawTexts")
print("%-28s %10s %11s" % ("benchmark", "median ms", "x baseline"))
for name, ms in med.items():
    ratio = "%.2f" % (ms / base) if base else "-"
    print("%-28s %10.3f %11s" % (name, ms, ratio))
'

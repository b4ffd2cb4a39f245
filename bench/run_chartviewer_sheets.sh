#!/usr/bin/env bash
# Prints the first chart on A4 sheets several times and gives medians, each as
# a ratio to the one fitted sheet measured in the same run.
#   bench/run_chartviewer_sheets.sh [build folder, default build]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
"$build/bench/bench_chartviewer_sheets" --benchmark_repetitions=7 \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
python3 -c '
import json, sys
runs = json.load(sys.stdin)["benchmarks"]
med = {r["run_name"]: r for r in runs if r.get("aggregate_name") == "median"}
base = med.get("BM_Sheets_FitA4", {}).get("real_time")
print("%-24s %7s %10s %11s %16s" % ("benchmark", "sheets", "median ms", "x one sheet", "longest step ms"))
for name, r in med.items():
    ms = r["real_time"]
    ratio = "%.2f" % (ms / base) if base else "-"
    print("%-24s %7d %10.1f %11s %16.1f" % (name, r.get("sheets", 0), ms, ratio, r.get("longest_step_ms", 0)))
'

#!/usr/bin/env bash
# Prints the first chart on A4 sheets several times and gives medians of the
# wall time and of the process's processor time, each as a ratio to the one
# fitted sheet measured in the same run, and the longest step between two
# moments where the window's events run.
#   bench/run_chartviewer_sheets.sh [build folder, default build]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
"$build/bench/bench_chartviewer_sheets" --benchmark_repetitions=7 \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
python3 -c '
import json, sys
runs = json.load(sys.stdin)["benchmarks"]
med = {r["run_name"].split("/")[0]: r for r in runs if r.get("aggregate_name") == "median"}
base = med["BM_Sheets_FitA4"]
print("%-24s %6s %9s %8s %9s %8s %9s" % ("benchmark", "sheets", "wall ms", "x sheet",
      "cpu ms", "x sheet", "step ms"))
for name, r in med.items():
    wall, cpu = r["real_time"], r["cpu_time"]
    print("%-24s %6d %9.1f %8.2f %9.1f %8.2f %9.1f" % (name, r.get("sheets", 0), wall,
          wall / base["real_time"], cpu, cpu / base["cpu_time"], r.get("longest_step_ms", 0)))
'

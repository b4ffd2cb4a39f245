#!/usr/bin/env bash
# Runs the recent-list benchmark and prints medians per list length, the cost
# of 100,000 entries as a multiple of 10,000, and each figure as a multiple of
# the plain file baselines measured in the same run.
#   bench/run_launcher_recentlist.sh [build folder, default build] [extra benchmark options]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
shift || true
"$build/bench/bench_launcher_recentlist" --benchmark_format=json "$@" 2>/dev/null |
python3 -c '
import json, sys
runs = json.load(sys.stdin)["benchmarks"]
med, cpu, written = {}, {}, {}
for r in runs:
    if r.get("aggregate_name") != "median":
        continue
    name, size = r["run_name"].split("/")[:2]
    med[(name, int(size))] = r["real_time"]
    cpu[(name, int(size))] = r["cpu_time"]
    if "written_kB" in r:
        written[(name, int(size))] = r["written_kB"]
names = list(dict.fromkeys(n for n, _ in med))
sizes = sorted({s for _, s in med})
print("median wall time in ms (CPU time in brackets)")
print("%-24s" % "benchmark" + "".join("%22s" % f"{s:,}" for s in sizes) + "%12s" % "100k/10k")
for n in names:
    row = "%-24s" % n
    for s in sizes:
        row += "%22s" % ("%.2f (%.2f)" % (med[(n, s)], cpu[(n, s)]) if (n, s) in med else "-")
    if (n, 100000) in med and (n, 10000) in med:
        row += "%12.1f" % (med[(n, 100000)] / med[(n, 10000)])
    print(row)
print()
print("as a multiple of the plain file baselines at the same length")
for n, base in (("BM_LoadAtStart", "BM_BaselineReadBytes"), ("BM_Load", "BM_BaselineReadBytes"),
                ("BM_PromoteSave", "BM_BaselineReplaceBytes"), ("BM_ClearSave", "BM_BaselineReplaceBytes"),
                ("BM_StartCompletingTheFile", "BM_BaselineStartTwoSaves")):
    print("%-24s" % (n + " / " + base.replace("BM_Baseline", "")) +
          "".join("%10.1f" % (med[(n, s)] / med[(base, s)]) for s in sizes if (n, s) in med))
print()
print("kB written at a start that completes the file")
for n in sorted({n for n, _ in written}):
    print("%-26s" % n + "".join("%12.0f" % written[(n, s)] for s in sizes if (n, s) in written))
print()
load, save = med.get(("BM_Load", 10000)), med.get(("BM_PromoteSave", 10000))
print("10,000 entries: load %.1f ms, promote+save %.1f ms (target: under 50 ms each)" % (load, save))
'

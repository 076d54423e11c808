#!/usr/bin/env bash
# Whole-process figures of the zirpo command against what no run can avoid:
#   1. the largest analysis (bench/data/largest.*) against the I/O floor of its
#      own files (iofloor.c writing the same numbers of bytes), interleaved;
#   2. the API-only analysis (bench/data/api_only.*) against `zirpo --version`,
#      and the command's start against an empty process;
#   3. minor page faults of the largest run and of the floor, and of the
#      API-only run and `zirpo --version` (medians of 21 runs each);
#   4. the largest analysis in memory (analyse_bench, no process, no file):
#      what the computation and formatting alone cost against the floor.
# Times are hyperfine medians, both sides of a ratio in one run; on a shared
# machine they vary from run to run, the page faults hardly.
#   bench/whole_process.sh [PERF_FOLDER]   (default ../shared/perf)
set -euo pipefail
cd "$(dirname "$0")/.."
perf=${1:-../shared/perf}
command -v hyperfine >/dev/null || { echo "hyperfine is needed (apt-get install hyperfine)"; exit 2; }
cmake --workflow --preset release >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/iofloor" "$perf/iofloor.c"
mkdir "$work/run" "$work/api"
cp bench/data/largest.in bench/data/largest.cpt "$work/run/"
printf 'perf\na\nb\nc\nlargest.in\nreport.out\nplot.plt\nlargest.cpt\n' > "$work/run/names.dat"
cp bench/data/api_only.in bench/data/api_only.cpt "$work/api/"
printf 'perf\na\nb\nc\napi_only.in\nreport.out\nplot.plt\napi_only.cpt\n' > "$work/api/names.dat"
zirpo=$(pwd)/build/release/zirpo
(cd "$work/run" && "$zirpo" run </dev/null >/dev/null 2>&1)
report=$(stat -c %s "$work/run/report.out")
plot=$(stat -c %s "$work/run/plot.plt")
cd "$work/run"
hyperfine -N -w 10 -r 200 --export-json "$work/largest.json" \
  "$zirpo run" "$work/iofloor $report $plot" >/dev/null
cd "$work/api"
hyperfine -N -w 10 -r 300 --export-json "$work/start.json" \
  "$zirpo run" "$zirpo --version" "/bin/true" >/dev/null
"$(dirname "$zirpo")/bench/analyse_bench" --benchmark_filter='^LargestAnalyse/real_time/threads:1$' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json \
  >"$work/memory.json" 2>/dev/null
/usr/bin/python3 - "$work" "$zirpo" "$report" "$plot" <<'PY'
import json, os, statistics, subprocess, sys
work, zirpo, report, plot = sys.argv[1:5]
def medians(path):
    return [r["median"] * 1000 for r in json.load(open(path))["results"]]
def faults(folder, command, runs=21):
    counts = []
    for _ in range(runs):
        child = subprocess.Popen(command, cwd=folder, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, _, usage = os.wait4(child.pid, 0)
        counts.append(usage.ru_minflt)
    return statistics.median(counts)
run, floor = medians(work + "/largest.json")
api, version, empty = medians(work + "/start.json")
print("largest run, whole process: %.2f ms; I/O floor: %.2f ms; ratio %.2f" % (run, floor, run / floor))
print("API-only run, whole process: %.2f ms; zirpo --version: %.2f ms; difference %.2f ms"
      % (api, version, api - version))
print("command start: %.2f ms over an empty process (%.2f ms)" % (version - empty, empty))
big = faults(work + "/run", [zirpo, "run"])
low = faults(work + "/run", [work + "/iofloor", report, plot])
print("page faults, largest run: %d; I/O floor: %d; ratio %.2f" % (big, low, big / low))
memory = [b["real_time"] for b in json.load(open(work + "/memory.json"))["benchmarks"]
          if b.get("aggregate_name") == "median"][0]
print("largest analysis in memory: %.2f ms, %.2f times the whole I/O floor" % (memory, memory / floor))
small = faults(work + "/api", [zirpo, "run"])
bare = faults(work + "/api", [zirpo, "--version"])
print("page faults, API-only run: %d; zirpo --version: %d" % (small, bare))
PY

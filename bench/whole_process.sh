#!/usr/bin/env bash
# Whole-process cost of the largest analysis against the I/O it cannot avoid:
# builds the release command and the I/O floor program, runs both in a copy of
# the largest run's folder, interleaved, with hyperfine, and prints the median
# ratio. Also times the command's start against an empty process.
#   bench/whole_process.sh [PERF_FOLDER]   (default ../shared/perf)
set -euo pipefail
cd "$(dirname "$0")/.."
perf=${1:-../shared/perf}
command -v hyperfine >/dev/null || { echo "hyperfine is needed (apt-get install hyperfine)"; exit 2; }
cmake --workflow --preset release >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/iofloor" "$perf/iofloor.c"
mkdir "$work/run"
cp bench/data/largest.in bench/data/largest.cpt "$work/run/"
printf 'perf\na\nb\nc\nlargest.in\nreport.out\nplot.plt\nlargest.cpt\n' > "$work/run/names.dat"
zirpo=$(pwd)/build/release/zirpo
(cd "$work/run" && "$zirpo" run </dev/null >/dev/null 2>&1)
report=$(stat -c %s "$work/run/report.out")
plot=$(stat -c %s "$work/run/plot.plt")
cd "$work/run"
hyperfine -N -w 10 -r 200 --export-json "$work/largest.json" \
  "$zirpo run" "$work/iofloor $report $plot" >/dev/null
hyperfine -N -w 10 -r 300 --export-json "$work/start.json" \
  "$zirpo --version" "/bin/true" >/dev/null
/usr/bin/python3 - "$work/largest.json" "$work/start.json" <<'PY'
import json, sys
def medians(path):
    return [r["median"] * 1000 for r in json.load(open(path))["results"]]
run, floor = medians(sys.argv[1])
start, empty = medians(sys.argv[2])
print("largest run, whole process: %.2f ms; I/O floor: %.2f ms; ratio %.2f" % (run, floor, run / floor))
print("command start: %.2f ms over an empty process (%.2f ms)" % (start - empty, empty))
PY

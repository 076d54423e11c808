#!/usr/bin/env bash
# Builds the library and the zirpo command, runs the example analysis in a copy
# of examples/pipe24-sand-clay and prints where its report and picture are.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset release >/dev/null
work=build/example
rm -rf "$work" && mkdir -p "$work"
cp examples/pipe24-sand-clay/{names.dat,pipe24.inp,pipe24.cpt} "$work"/
status=0
./build/release/zirpo run --plots "$work" </dev/null || status=$?
echo
echo "Report:    $(pwd)/$work/pipe24.out"
echo "Plot data: $(pwd)/$work/pipe24.plt"
echo "Picture:   $(pwd)/$work/pipe24.svg"
exit "$status"

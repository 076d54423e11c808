#!/usr/bin/env bash
# The largest input (bench/data/largest.in and largest.cpt) analysed natively
# and through the WebAssembly module in Node, side by side: the median of
# RUNS analyses each (default 40: the module runs faster once Node has
# optimised its code) and their ratio. Both are built here with
# the same optimisation (-O2) and floating-point flags.
#   bench/web_vs_native.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-40}
scripts/build-web.sh >/dev/null
mkdir -p build/web
sources=$(find src -name '*.cpp' ! -path src/entry/Entry.cpp)
version=$(sed -n 's/^project(zirpo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# shellcheck disable=SC2086
g++ -std=c++17 -O2 -ffp-contract=off -Isrc -Iinclude "-DZIRPO_VERSION_TEXT=\"$version\"" \
  bench/native_timing.cpp $sources -pthread -o build/web/native_timing
native=$(build/web/native_timing bench/data/largest.in bench/data/largest.cpt "$runs")
web=$(node bench/web_timing.js build/web/zirpo.js bench/data/largest.in bench/data/largest.cpt "$runs")
echo "largest input, median of $runs: native $native ms, WebAssembly in Node $web ms," \
  "ratio $(awk -v w="$web" -v n="$native" 'BEGIN { printf "%.2f", w / n }')"

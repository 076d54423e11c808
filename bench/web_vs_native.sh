#!/usr/bin/env bash
# The largest input (bench/data/largest.in and largest.cpt) analysed natively,
# through the WebAssembly module in Node and in headless Chromium, side by
# side: the median of RUNS analyses each (default 100: Node and Chromium run
# the module faster once they have optimised its code) and the ratios to the
# native time. The native engine is built here with the optimisation of the
# release preset (-O3 -DNDEBUG), as scripts/build-web.sh builds the module,
# and the same floating-point flags.
#   bench/web_vs_native.sh [RUNS]
# In Chromium (web_timing_chromium.py): analyse() called on a page, and in a
# Web Worker up to the outcome's objects on the page: a worker posting
# analyse()'s objects, and the page's own engine worker (build/web/page's
# engine.js), which posts analysePacked()'s answer for unpackOutcome(). It needs
# Debian's chromium, chromium-driver and python3-selenium (apt-get install
# chromium chromium-driver python3-selenium) and is left out without them.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-100}
scripts/build-web.sh >/dev/null
mkdir -p build/web
sources=$(find src -name '*.cpp' ! -path src/edge/Entry.cpp)
version=$(sed -n 's/^project(zirpo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# shellcheck disable=SC2086
g++ -std=c++17 -O3 -DNDEBUG -ffp-contract=off -Isrc -Iinclude "-DZIRPO_VERSION_TEXT=\"$version\"" \
  bench/native_timing.cpp $sources -pthread -o build/web/native_timing
data=(bench/data/largest.in bench/data/largest.cpt)
native=$(build/web/native_timing "${data[@]}" "$runs")
node=$(node bench/web_timing.js build/web/zirpo.js "${data[@]}" "$runs")
ratio() { awk -v w="$1" -v n="$native" 'BEGIN { printf "%.2f", w / n }'; }
echo "largest input, median of $runs analyses:"
echo "  native                                   $native ms"
echo "  WebAssembly in Node                      $node ms  ($(ratio "$node") x native)"
if [ -x /usr/bin/python3 ] && [ -x /usr/bin/chromium ] && [ -x /usr/bin/chromedriver ] &&
  /usr/bin/python3 -c 'import selenium' 2>/dev/null; then
  read -r page worker_objects page_worker < <(/usr/bin/python3 bench/web_timing_chromium.py \
    build/web/zirpo.js build/web/page/engine.js "${data[@]}" "$runs")
  echo "  WebAssembly in Chromium, on the page     $page ms  ($(ratio "$page") x native)"
  echo "  in a Web Worker, posting the objects     $worker_objects ms  ($(ratio "$worker_objects") x native)"
  echo "  in the page's engine worker (packed)     $page_worker ms  ($(ratio "$page_worker") x native)"
else
  echo "  (Chromium left out: apt-get install chromium chromium-driver python3-selenium)"
fi

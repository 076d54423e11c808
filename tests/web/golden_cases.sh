#!/usr/bin/env bash
# Builds the WebAssembly module (scripts/build-web.sh) into OUT and runs every
# golden case through it in Node (golden_cases.js).
#   golden_cases.sh SOURCE_DIR OUT
# Skipped without emscripten or Node on a machine of one's own; failed when
# CI is true (.ci/setup installs both).
set -uo pipefail
source_dir=$1
out=$2
source "$source_dir/tests/support/skip.sh"

command -v em++ >/dev/null || skip_or_fail "emscripten is not installed (apt-get install emscripten)"
command -v node >/dev/null || skip_or_fail "Node is not installed (apt-get install nodejs)"

started=$SECONDS
"$source_dir/scripts/build-web.sh" "$out" || { echo "FAIL: the WebAssembly module did not build"; exit 1; }
echo "the module built in $((SECONDS - started)) s"
node "$source_dir/tests/web/golden_cases.js" "$out/zirpo.js"

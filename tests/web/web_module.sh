#!/usr/bin/env bash
# The WebAssembly module against the native engine:
#   web_module.sh SOURCE_DIR OUT NATIVE_RESULTS ZIRPO
# builds the module (scripts/build-web.sh) into OUT, runs every golden case
# through it in Node (golden_cases.js: the bytes against the golden files, the
# results against those of the native program NATIVE_RESULTS, built from
# native_results.cpp), compares its picture pages with those the zirpo
# command ZIRPO draws (picture_pages.js), checks that texts cross it as bytes
# (texts.js), and checks that the field writer and the decimal conversions
# give the same checksum over a million values built natively and with
# emscripten (conversions.cpp). Skipped without emscripten,
# Node or a native C++ compiler on a machine of one's own; failed when CI is
# true (.ci/setup installs them).
set -uo pipefail
source_dir=$1
out=$2
native_results=$3
native_command=$4
source "$source_dir/tests/support/skip.sh"
source "$source_dir/tests/support/checks.sh"

command -v em++ >/dev/null || skip_or_fail "emscripten is not installed (apt-get install emscripten)"
command -v node >/dev/null || skip_or_fail "Node is not installed (apt-get install nodejs)"
command -v g++ >/dev/null || skip_or_fail "g++ is not installed"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

started=$SECONDS
"$source_dir/scripts/build-web.sh" "$out" || { echo "FAIL: the WebAssembly module did not build"; exit 1; }
echo "the module built in $((SECONDS - started)) s"

expect "every golden case through the module" \
  node "$source_dir/tests/web/golden_cases.js" "$out/zirpo.js" "$native_results"
expect "the module's picture pages are the native command's" \
  node "$source_dir/tests/web/picture_pages.js" "$out/zirpo.js" "$native_command"
expect "texts cross the module as bytes" node "$source_dir/tests/web/texts.js" "$out/zirpo.js"

# The same conversions program, native and WebAssembly, from the same sources.
# The WebAssembly side links the module's own objects, so takes its
# exceptions flag.
flags=(-std=c++17 -O2 -ffp-contract=off -Wall -Wextra -Wconversion -Wshadow
  -Wdouble-promotion -Werror -I"$source_dir/src" -I"$source_dir/include")
program=$source_dir/tests/web/conversions.cpp
native=$(g++ "${flags[@]}" -fexceptions "$program" "$source_dir/src/model/DecimalText.cpp" \
  "$source_dir/src/model/Field.cpp" -o "$out/conversions" && "$out/conversions")
web=$(em++ "${flags[@]}" -fwasm-exceptions "$program" "$out/obj/src_model_DecimalText.o" \
  "$out/obj/src_model_Field.o" -sSINGLE_FILE=1 -o "$out/conversions.js" && node "$out/conversions.js")
echo "native:      $native"
echo "WebAssembly: $web"
expect "the conversions give the same checksum natively and in WebAssembly" \
  test -n "$native" -a "$native" = "$web"

echo "$failures failed"
[ "$failures" -eq 0 ]

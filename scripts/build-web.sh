#!/usr/bin/env bash
# Builds the engine as one WebAssembly module for browsers and Node with
# Debian's emscripten (apt-get install emscripten):
#   scripts/build-web.sh [OUT]   into OUT, build/web when not given
#   OUT/zirpo.js   the module embedded in one modularized script:
#                  require("./zirpo.js")().then(zirpo => zirpo.analyse({...}))
#   OUT/page/      the page that runs it in the browser (index.html and its
#                  files): opens from file:// or any static host, offline
# The core (src/) and the JavaScript binding (web/ZirpoModule.cpp) are
# compiled with the warnings and floating-point flags of the native build and
# the optimisation of its release preset (-O3 -DNDEBUG); web/outcome.js and
# web/module-outcome.js, run inside the module, give analyse() its objects.
# Object files are kept in OUT/obj and compiled again when their source or a
# header is newer, or the flags changed.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v em++ >/dev/null; then
  echo "build-web: em++ is not installed (apt-get install emscripten)" >&2
  exit 1
fi
# Debian's emscripten runs its JavaScript tools with the node on the PATH; one
# that is not Debian's finds their packages only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

out=${1:-build/web}
mkdir -p "$out/obj"
version=$(sed -n 's/^project(zirpo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# C++ exceptions as WebAssembly's own (Chrome and Edge 95, Firefox 100,
# Safari 15.2, Node 17 and later): emscripten's JavaScript-based ones send
# every call that may throw through a JavaScript trampoline, a quarter of
# an analysis's time.
exceptions=-fwasm-exceptions
flags=(-std=c++17 -O3 -DNDEBUG -Isrc -Iinclude "-DZIRPO_VERSION_TEXT=\"$version\""
  -Wall -Wextra -Wshadow -Wconversion -Wdouble-promotion -Werror -ffp-contract=off
  $exceptions)
# Objects of other flags are not linked with these.
if [[ "$(cat "$out/obj/flags" 2>/dev/null)" != "${flags[*]}" ]]; then
  rm -f "$out"/obj/*.o
  echo "${flags[*]}" >"$out/obj/flags"
fi

newest_header=$(find src include -name '*.h' -o -name '*.hpp' | xargs ls -t | head -n 1)
# The core, and of the edge only analyse() and the clock it reads when no
# time is given: the page is an edge of its own (files, names.dat and the
# exported entry point stay out).
sources=$(find src -name '*.cpp' ! -path 'src/edge/*' | sort
  echo src/edge/Analyse.cpp src/edge/ReportTime.cpp web/ZirpoModule.cpp | tr ' ' '\n')
objects=()
stale=()
for source in $sources; do
  object=$out/obj/$(echo "${source%.cpp}" | tr / _).o
  objects+=("$object")
  if [[ ! -f $object || $source -nt $object || $newest_header -nt $object ]]; then
    stale+=("$source:$object")
  fi
done

# Two compilers at a time (ZIRPO_WEB_JOBS to change it).
export ZIRPO_WEB_FLAGS="${flags[*]}"
if ((${#stale[@]} > 0)); then
  printf '%s\n' "${stale[@]}" | xargs -P "${ZIRPO_WEB_JOBS:-2}" -n 1 bash -c \
    'set -e; read -ra flags <<<"$ZIRPO_WEB_FLAGS"; em++ "${flags[@]}" -c "${1%%:*}" -o "${1#*:}"' compile
fi

# One file (the module inside as base64): loads from file:// and under Node
# 18 and later, where the default loader's fetch of a file path fails. No
# code made from strings (embind's default): the page's content security
# policy forbids eval, and the module is as fast without it.
em++ -O3 --bind "${objects[@]}" -o "$out/zirpo.js" --post-js web/outcome.js --post-js web/module-outcome.js \
  -sSINGLE_FILE=1 -sMODULARIZE=1 -sEXPORT_NAME=createZirpo \
  -sALLOW_MEMORY_GROWTH=1 -sDYNAMIC_EXECUTION=0 $exceptions
echo "build-web: $out/zirpo.js"

# The page: its files beside the module, the module inside one of them.
node web/page/build-page.js "$out/zirpo.js" "$out/page"

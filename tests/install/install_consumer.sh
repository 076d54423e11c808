#!/bin/bash
# The library as a user installs it: `cmake --install` of the build tree into a
# temporary prefix other than the configured one, the installed tree then moved
# to another folder, and a small C front end built against it twice, through
# the CMake package (find_package(zirpo), target zirpo::zirpo) and through
# pkg-config (zirpo.pc), and run; and a small C++ program that analyses an
# input in memory, built the same two ways against the C++ library
# (zirpo::engine, zirpo-engine.pc); the C++ library's archive defines names
# of namespace zirpo only in its versioned interface and in zirpo::internal.
# Everything lives in one temporary folder that is removed at the end.
#   install_consumer.sh BUILD_DIR SOURCE_DIR LIBDIR VERSION CMAKE C_COMPILER GENERATOR CXX_COMPILER INPUT
# SOURCE_DIR holds consumer.c and consumer/CMakeLists.txt; LIBDIR is the
# library folder relative to the prefix (CMAKE_INSTALL_LIBDIR).
# Environment:
#   ZIRPO_RUN_PRELOAD  libraries to preload when a front end runs: a program
#                      without sanitizers that loads the sanitized library
#                      needs the sanitizer runtime loaded first;
#   ZIRPO_LINK_ONLY=1  build the front ends but do not run them (a sanitizer
#                      build without a runtime to preload);
#   ZIRPO_NO_ENGINE=1  leave out the C++ program (a sanitized static library
#                      links only into a sanitized program).
# Exits 77 (skipped) when pkg-config is missing and nothing failed, unless the
# environment variable CI is true.
set -u
if [[ $# -ne 9 ]]; then
  echo "usage: install_consumer.sh BUILD_DIR SOURCE_DIR LIBDIR VERSION CMAKE C_COMPILER GENERATOR CXX_COMPILER INPUT"
  exit 2
fi
build=$(realpath "$1")
here=$(realpath "$2")
libdir=$3
version=$4
cmake=$5
cc=$6
generator=$7
cxx=$8
engine_input=$(realpath "$9")
soversion=${version%%.*}
# Nothing from the build tree or the host may help the installed tree along.
unset LD_LIBRARY_PATH PKG_CONFIG_PATH CMAKE_PREFIX_PATH
exec </dev/null

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/zirpo-install-XXXXXX")")
trap 'rm -rf "$work"' EXIT

# Runs a front end in an empty folder: it must print its line, exit 0 and
# leave the folder empty (IZIRPO(0) touches nothing).
run_front_end() {  # run_front_end LABEL EXECUTABLE [VAR=VALUE...]
  local label=$1 executable=$2
  shift 2
  if [[ ${ZIRPO_LINK_ONLY:-0} == 1 ]]; then
    pass "$label: built (not run: no sanitizer runtime to preload)"
    return
  fi
  local folder=$work/run-$label
  mkdir "$folder"
  local environment=("$@")
  if [[ -n ${ZIRPO_RUN_PRELOAD:-} ]]; then
    environment+=("LD_PRELOAD=$ZIRPO_RUN_PRELOAD" "ASAN_OPTIONS=detect_leaks=0")
  fi
  local output status
  output=$(cd "$folder" && env "${environment[@]}" "$executable" 2>&1)
  status=$?
  if [[ $status -eq 0 && $output == *"IZIRPO(0) returned 1"* ]]; then
    pass "$label: IZIRPO(0) returned 1"
  else
    fail "$label: the front end exited $status: $output"
  fi
  if [[ -z $(ls -A "$folder") ]]; then
    pass "$label: IZIRPO(0) left its folder empty"
  else
    fail "$label: IZIRPO(0) created files: $(ls -A "$folder" | tr '\n' ' ')"
  fi
}

# --- Install into a prefix given on the command line, then move the tree.
if "$cmake" --install "$build" --prefix "$work/staged" >"$work/install.log" 2>&1; then
  pass "cmake --install --prefix into a temporary folder"
else
  fail "cmake --install failed:"
  cat "$work/install.log"
  exit 1
fi
mv "$work/staged" "$work/prefix"
prefix=$work/prefix
lib=$prefix/$libdir

# --- The installed tree.
real=libzirpo.so.$version
if [[ -f $lib/$real && ! -L $lib/$real ]]; then
  pass "$libdir/$real installed"
else
  fail "no $libdir/$real"
fi
if [[ $(readlink "$lib/libzirpo.so.$soversion") == "$real" ]]; then
  pass "$libdir/libzirpo.so.$soversion -> $real"
else
  fail "$libdir/libzirpo.so.$soversion is not a link to $real"
fi
if [[ $(readlink "$lib/libzirpo.so") == "libzirpo.so.$soversion" ]]; then
  pass "$libdir/libzirpo.so -> libzirpo.so.$soversion"
else
  fail "$libdir/libzirpo.so is not a link to libzirpo.so.$soversion"
fi
soname=$(readelf -d "$lib/$real" 2>/dev/null | sed -n 's/.*(SONAME).*\[\(.*\)\].*/\1/p')
if [[ $soname == "libzirpo.so.$soversion" ]]; then
  pass "SONAME of the installed library is $soname"
else
  fail "SONAME of the installed library is '$soname'"
fi
for file in include/zirpo.h include/zirpo/analysis.hpp include/zirpo/input.hpp include/zirpo/pictures.hpp \
  "$libdir/libzirpo_engine.a" "$libdir/cmake/zirpo/zirpoConfig.cmake" \
  "$libdir/cmake/zirpo/zirpoConfigVersion.cmake" "$libdir/cmake/zirpo/zirpoTargets.cmake" \
  "$libdir/pkgconfig/zirpo.pc" "$libdir/pkgconfig/zirpo-engine.pc"; do
  if [[ -f $prefix/$file ]]; then pass "$file installed"; else fail "no $file"; fi
done
if grep -q "$build" "$lib/pkgconfig/zirpo.pc" "$lib"/cmake/zirpo/*.cmake; then
  fail "a package file names the build tree $build"
fi

# --- The C++ library's names: its interface in the inline namespace of its
# ABI version (zirpo::v1, which the headers let users write as zirpo::), the
# engine's own code in zirpo::internal, and nothing else in namespace zirpo.
names=$(nm -C --defined-only "$lib/libzirpo_engine.a" 2>/dev/null | grep -o 'zirpo::[A-Za-z_0-9(]*' | sort -u)
if [[ -z $names ]]; then
  fail "nm lists no names of namespace zirpo in $libdir/libzirpo_engine.a"
elif others=$(grep -v -x -e 'zirpo::v1' -e 'zirpo::internal' <<<"$names"); then
  fail "libzirpo_engine.a defines names outside zirpo::v1 and zirpo::internal: $(head -n 5 <<<"$others" | tr '\n' ' ')"
else
  pass "libzirpo_engine.a: the interface in zirpo::v1, the engine's own code in zirpo::internal"
fi

# --- The installed command: it runs from anywhere with nothing on the library
# path. It links the engine statically; should it ever link libzirpo, the
# library must then be found through its run path, inside the installed tree.
command=$prefix/bin/zirpo
if [[ -x $command ]]; then
  if (cd "$work" && "$command" --version >"$work/version.out" 2>&1); then
    pass "the installed zirpo runs: $(head -n 1 "$work/version.out")"
  else
    fail "the installed zirpo --version failed: $(cat "$work/version.out")"
  fi
  if readelf -d "$command" | grep -q 'NEEDED.*libzirpo'; then
    found=$(ldd "$command" | sed -n 's/.*libzirpo[^ ]* => \([^ ]*\).*/\1/p')
    if [[ $(realpath "$found" 2>/dev/null) == "$(realpath "$lib/$real")" ]]; then
      pass "the installed zirpo finds the installed libzirpo through its run path"
    else
      fail "the installed zirpo needs libzirpo but finds '$found'"
    fi
  else
    pass "the installed zirpo links the engine statically and does not need libzirpo"
  fi
else
  fail "no executable bin/zirpo"
fi

# --- A CMake project: find_package(zirpo) and zirpo::zirpo.
if "$cmake" -S "$here/consumer" -B "$work/cmake-build" -G "$generator" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DZIRPO_EXPECTED_PREFIX="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF \
  >"$work/cmake.log" 2>&1 &&
  "$cmake" --build "$work/cmake-build" >>"$work/cmake.log" 2>&1; then
  pass "find_package(zirpo): configured and built against the installed tree"
  # CMake gives the front end a run path to the imported library.
  run_front_end cmake "$work/cmake-build/consumer"
else
  fail "find_package(zirpo): the consumer project does not build:"
  cat "$work/cmake.log"
fi

# Runs the C++ program on the input: it prints the API capacity at the tip.
run_engine_consumer() {  # run_engine_consumer LABEL EXECUTABLE
  local output status
  output=$(cd "$work" && "$2" "$engine_input" 2>&1)
  status=$?
  if [[ $status -eq 0 && $output == "API capacity at the tip: "* ]]; then
    pass "$1: analyse in memory: $output"
  else
    fail "$1: the C++ program exited $status: $output"
  fi
}

# --- A C++ project: find_package(zirpo) and zirpo::engine.
if [[ ${ZIRPO_NO_ENGINE:-0} != 1 ]]; then
  if "$cmake" -S "$here/engine_consumer" -B "$work/engine-build" -G "$generator" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DZIRPO_EXPECTED_PREFIX="$prefix" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF \
    >"$work/engine-cmake.log" 2>&1 &&
    "$cmake" --build "$work/engine-build" >>"$work/engine-cmake.log" 2>&1; then
    pass "find_package(zirpo): a C++ program built against zirpo::engine"
    run_engine_consumer cmake-engine "$work/engine-build/engine_consumer"
  else
    fail "find_package(zirpo): the C++ program does not build against zirpo::engine:"
    cat "$work/engine-cmake.log"
  fi
fi

# --- pkg-config, looking at the installed tree only.
if ! command -v pkg-config >/dev/null; then
  echo "pkg-config is not installed (Debian package pkg-config): zirpo.pc not checked"
  if [[ $failures -gt 0 ]]; then exit 1; fi
  if [[ ${CI:-} == true ]]; then exit 1; fi
  exit 77
fi
export PKG_CONFIG_LIBDIR=$lib/pkgconfig
modversion=$(pkg-config --modversion zirpo 2>&1)
if [[ $modversion == "$version" ]]; then
  pass "pkg-config --modversion zirpo is $modversion"
else
  fail "pkg-config --modversion zirpo gave '$modversion'"
fi
pc_prefix=$(pkg-config --variable=prefix zirpo)
if [[ $(realpath "$pc_prefix" 2>/dev/null) == "$prefix" ]]; then
  pass "zirpo.pc locates the moved tree ($pc_prefix)"
else
  fail "zirpo.pc gives the prefix '$pc_prefix', not $prefix"
fi
cflags=$(pkg-config --cflags zirpo)
libs=$(pkg-config --libs zirpo)
pc_libdir=$(pkg-config --variable=libdir zirpo)
# Word splitting of the pkg-config output is intended, as in any makefile.
# shellcheck disable=SC2086
if "$cc" -std=c11 -Wall -Wextra -Wpedantic -Werror $cflags "$here/consumer.c" $libs \
  -o "$work/consumer-pc" >"$work/pc.log" 2>&1; then
  pass "pkg-config: compiled and linked with '$cflags $libs'"
  run_front_end pkg-config "$work/consumer-pc" "LD_LIBRARY_PATH=$pc_libdir"
else
  fail "pkg-config: the front end does not build:"
  cat "$work/pc.log"
fi

if [[ ${ZIRPO_NO_ENGINE:-0} != 1 ]]; then
  engine_cflags=$(pkg-config --cflags zirpo-engine)
  engine_libs=$(pkg-config --libs zirpo-engine)
  # shellcheck disable=SC2086
  if "$cxx" -std=c++17 -Wall -Wextra -Wpedantic -Werror $engine_cflags \
    "$here/engine_consumer.cpp" $engine_libs -o "$work/engine-pc" >"$work/engine-pc.log" 2>&1; then
    pass "pkg-config: a C++ program compiled and linked with '$engine_cflags $engine_libs'"
    run_engine_consumer pkg-config-engine "$work/engine-pc"
  else
    fail "pkg-config: the C++ program does not build against zirpo-engine:"
    cat "$work/engine-pc.log"
  fi
fi

if [[ $failures -gt 0 ]]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "All install checks passed."

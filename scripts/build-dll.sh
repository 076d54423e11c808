#!/usr/bin/env bash
# Builds the engine as a Windows DLL with Debian's mingw-w64 cross compilers:
#   build/win32/zirpo.dll   32-bit, IZIRPO __stdcall (g++-mingw-w64-i686)
#   build/win64/zirpo.dll   64-bit (g++-mingw-w64-x86-64)
# each exporting IZIRPO alone, by its undecorated name, with the C++ runtime
# linked in: it needs nothing beside the system's own DLLs. Beside each DLL,
# libzirpo.dll.a is the import library for programs that link against it.
#
#   scripts/build-dll.sh          both, or the one whose compiler is installed
#   scripts/build-dll.sh 32       only the 32-bit DLL (fails without its compiler)
#   scripts/build-dll.sh 64       only the 64-bit DLL
set -euo pipefail
cd "$(dirname "$0")/.."

case ${1:-} in
  "") wanted=(32 64) explicit=0 ;;
  32 | 64) wanted=("$1") explicit=1 ;;
  *) echo "usage: scripts/build-dll.sh [32|64]" >&2; exit 64 ;;
esac

built=0
for bits in "${wanted[@]}"; do
  if [[ $bits == 32 ]]; then triplet=i686-w64-mingw32 toolchain=cmake/mingw-w64-i686.cmake
  else triplet=x86_64-w64-mingw32 toolchain=cmake/mingw-w64-x86_64.cmake; fi
  if ! command -v "$triplet-g++" >/dev/null; then
    echo "build-dll: $triplet-g++ is not installed (apt-get install g++-mingw-w64-${triplet%%-*}):" \
      "no $bits-bit DLL" >&2
    [[ $explicit == 1 ]] && exit 1
    continue
  fi
  out=build/win$bits
  # Only the library: the command and the tests are Linux programs. -s strips
  # the symbol table (the export table is what the loader reads).
  cmake -S . -B "$out" -G Ninja --toolchain "$toolchain" --no-warn-unused-cli \
    -DCMAKE_BUILD_TYPE=Release -DZIRPO_TESTS=OFF -DZIRPO_BENCH=OFF \
    -DCMAKE_SHARED_LINKER_FLAGS=-s >/dev/null
  cmake --build "$out" --target zirpo
  if [[ $bits == 32 ]]; then
    # The linker's import library carries the name without "@4", which a
    # program declaring IZIRPO __stdcall through zirpo.h cannot link to;
    # dlltool's (-k) binds _IZIRPO@4 to the DLL's export IZIRPO.
    printf 'LIBRARY zirpo.dll\nEXPORTS\n    IZIRPO@4\n' >"$out/zirpo-import.def"
    "$triplet-dlltool" -k -d "$out/zirpo-import.def" -D zirpo.dll -l "$out/libzirpo.dll.a"
  fi
  echo "build-dll: $out/zirpo.dll"
  built=$((built + 1))
done
if [[ $built == 0 ]]; then
  echo "build-dll: no mingw-w64 cross compiler is installed; nothing built" >&2
  exit 1
fi

#!/usr/bin/env bash
# Builds and runs every test: the Windows DLLs where mingw-w64 is installed,
# the debug build with warnings as errors, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, analyses on many threads
# under ThreadSanitizer (clang), and the fuzz targets for a bounded time
# (clang, libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."
# The Windows DLLs (build/win32, build/win64) where Debian's mingw-w64 is
# installed; the dev tests check their exports and run them under Wine.
if command -v i686-w64-mingw32-g++ >/dev/null || command -v x86_64-w64-mingw32-g++ >/dev/null; then
  scripts/build-dll.sh
else
  echo "mingw-w64 is not installed: no Windows DLL is built, its tests skip"
fi
cmake --workflow --preset dev
cmake --workflow --preset asan
cmake --workflow --preset tsan
cmake --workflow --preset fuzz
echo "All test builds passed."

#!/usr/bin/env bash
# Builds and runs every test: the debug build with warnings as errors, the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz
# targets for a bounded time (clang, libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset dev
cmake --workflow --preset asan
cmake --workflow --preset fuzz
echo "All test builds passed."

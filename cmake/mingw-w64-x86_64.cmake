# Cross build of the Windows DLL for 64-bit Windows with Debian's mingw-w64
# (g++-mingw-w64-x86-64). Used by scripts/build-dll.sh:
#   cmake -S . -B build/win64 --toolchain cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(ZIRPO_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

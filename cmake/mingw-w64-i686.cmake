# Cross build of the Windows DLL for 32-bit Windows with Debian's mingw-w64
# (g++-mingw-w64-i686). Used by scripts/build-dll.sh:
#   cmake -S . -B build/win32 --toolchain cmake/mingw-w64-i686.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(ZIRPO_MINGW_TRIPLET i686-w64-mingw32)
# The compiler's 32-bit default is x87 arithmetic, which keeps intermediates
# in 80 bits and can change a printed last digit. SSE2 (which every Windows
# since 8 requires) computes in IEEE double as the 64-bit and Linux builds do.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

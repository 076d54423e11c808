# The part of the mingw-w64 toolchain files that does not depend on the word
# size. Debian installs each compiler in two thread models; the default
# (win32 threads) needs no libwinpthread-1.dll, which keeps the DLL free of
# anything but the system's own libraries.
set(CMAKE_C_COMPILER ${ZIRPO_MINGW_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ZIRPO_MINGW_TRIPLET}-g++)
set(CMAKE_RC_COMPILER ${ZIRPO_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ZIRPO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

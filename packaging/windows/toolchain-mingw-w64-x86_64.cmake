# Cross-compiling for 64-bit Windows with Debian's mingw-w64. The -posix
# compilers are named outright: only their thread model has std::thread and
# std::mutex, and installing the win32 variant as well would silently switch
# the plain x86_64-w64-mingw32-g++ over to it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(HOOKFIN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HOOKFIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HOOKFIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${HOOKFIN_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${HOOKFIN_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${HOOKFIN_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come only from the Windows tree (the mingw sysroot and
# the prefix the SDL family is built into, given in CMAKE_FIND_ROOT_PATH or
# CMAKE_PREFIX_PATH); programs run at build time come from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${HOOKFIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

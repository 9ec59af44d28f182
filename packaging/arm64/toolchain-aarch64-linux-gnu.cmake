# Cross-compiling for 64-bit ARM Linux (Debian's arm64) with Debian's
# aarch64-linux-gnu compilers and the arm64 SDL2 family installed beside the
# amd64 one through multiarch (scripts/arm64). Test programs run under
# qemu-user with the arm64 libraries from the same multiarch tree, so ctest
# runs the arm64 suite on this machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(HOOKFIN_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${HOOKFIN_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${HOOKFIN_TRIPLE}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /)
# The Debian package's architecture (CPack would otherwise ask this
# machine's dpkg, which says amd64).
set(HOOKFIN_DEBIAN_ARCHITECTURE arm64)

# The arm64 libraries' pkg-config files, not the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${HOOKFIN_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Headers and libraries come from the arm64 side of the multiarch tree (the
# root / holds both); programs run at build time are the host's.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

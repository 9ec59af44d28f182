# Read by cpack as it starts each package (CPACK_PROJECT_CONFIG_FILE).
# The time stamped on every file of the package, unless the caller set one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT CPACK_HOOKFIN_SOURCE_DATE_EPOCH STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_HOOKFIN_SOURCE_DATE_EPOCH}")
endif()
# A cross build's package: dpkg-shlibdeps reads its program and looks for
# the libraries it needs as that architecture's (scripts/arm64).
if(CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  set(ENV{DEB_HOST_ARCH} "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
endif()

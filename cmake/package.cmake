# CPack: a Debian package of the installed tree (`cpack` in a build folder
# writes hookfin_<version>_<arch>.deb). The library dependencies are worked out
# by dpkg-shlibdeps from what the binary links against.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hookfin)
set(CPACK_PACKAGE_VENDOR "The Hookfin developers")
set(CPACK_PACKAGE_CONTACT "The Hookfin developers <hookfin@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "arcade game: steer a shark between fishing hooks and sea monsters")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# A cross build names its architecture in its toolchain file
# (packaging/arm64/); otherwise CPack asks this machine's dpkg.
if(HOOKFIN_DEBIAN_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${HOOKFIN_DEBIAN_ARCHITECTURE})
endif()
# Every time in the package is the changelog's newest date: CPack reads
# SOURCE_DATE_EPOCH from its environment, which cmake/cpack_project.cmake
# sets as cpack starts.
set(CPACK_HOOKFIN_SOURCE_DATE_EPOCH "${HOOKFIN_SOURCE_DATE_EPOCH}")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/cpack_project.cmake")
# Games' launchers go in /usr/games.
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/deb_layout.cmake")
# The package's own members get fixed modes, whatever the umask.
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/deb_members.cmake")
# The long description; CPack puts the summary above it.
set(CPACK_PACKAGE_DESCRIPTION
  "Hookfin is a small pixel-art arcade game for one player. A shark swims
through the sea while pairs of fishing hooks and now and then a sea monster
come towards it. Gravity pulls the shark down and the space bar kicks it
upward. The score grows for every moment the shark survives.")

include(CPack)

# Run by CPack on the staged tree before it writes the Debian package: Debian
# keeps games' launchers in /usr/games, not /usr/bin. Both lie one level below
# /usr, so the launcher's paths to the game and its data, relative to its own
# folder, hold there too. A tree configured with HOOKFIN_INSTALL_BINDIR=games
# is left as it is.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(EXISTS "${staged}/bin/hookfin")
  file(MAKE_DIRECTORY "${staged}/games")
  # Its mode as every installed folder's, whatever the umask.
  file(CHMOD "${staged}/games" DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(RENAME "${staged}/bin/hookfin" "${staged}/games/hookfin")
  file(GLOB left "${staged}/bin/*")
  if(NOT left)
    file(REMOVE_RECURSE "${staged}/bin")
  endif()
endif()

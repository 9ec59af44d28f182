# Release files that are the same bytes whatever folder, time, umask, time
# zone or locale they are built in, so anyone can rebuild a download from
# the same commit and compare (docs/packaging.md).
#
# HOOKFIN_SOURCE_DATE_EPOCH: the one time stamped into the release files,
# the newest date of packaging/changelog, or SOURCE_DATE_EPOCH where the
# caller set one, as everywhere in Debian (scripts/source-date-epoch).
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/source-date-epoch
  OUTPUT_VARIABLE HOOKFIN_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)

# No build folder in the binaries: file names in debug information and
# __FILE__ are relative to the source tree (the build tree, where the two
# meet, wins), and the GNU build-id, a digest of the whole binary, is then
# the same too. Windows programs carry a link time unless told otherwise.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# Installed folders get the same mode under any umask (files have theirs
# from the install rules).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

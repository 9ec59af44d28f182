# Installation: the game binary in a private folder, its media in a data
# folder, and a `hookfin` launcher on the PATH that starts the game from the
# data folder (the game reads its media relative to the working directory).
# Every folder is relative to the prefix, so `cmake --install --prefix` and
# CPack may put the tree anywhere; the launcher finds the rest from its own
# location.
include(GNUInstallDirs)

set(HOOKFIN_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
  "Where the hookfin launcher goes, relative to the prefix")
set(HOOKFIN_INSTALL_GAMEDIR "${CMAKE_INSTALL_LIBEXECDIR}/hookfin" CACHE STRING
  "Private folder of the game binary, relative to the prefix")
set(HOOKFIN_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/hookfin" CACHE STRING
  "Folder of the media set, relative to the prefix")
foreach(dir HOOKFIN_INSTALL_BINDIR HOOKFIN_INSTALL_GAMEDIR HOOKFIN_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix, not ${${dir}}")
  endif()
endforeach()

set(HOOKFIN_MEDIA_SOURCE "${PROJECT_SOURCE_DIR}/media")
set(HOOKFIN_PACKAGING_SOURCE "${PROJECT_SOURCE_DIR}/packaging")
set(HOOKFIN_PACKAGING_OUT "${PROJECT_BINARY_DIR}/packaging")

# The launcher, with the paths to the data folder and the binary relative to
# its own folder.
file(RELATIVE_PATH HOOKFIN_LAUNCHER_TO_DATA
  "/prefix/${HOOKFIN_INSTALL_BINDIR}" "/prefix/${HOOKFIN_INSTALL_DATADIR}")
file(RELATIVE_PATH HOOKFIN_LAUNCHER_TO_GAME
  "/prefix/${HOOKFIN_INSTALL_BINDIR}" "/prefix/${HOOKFIN_INSTALL_GAMEDIR}/hookfin")
configure_file("${HOOKFIN_PACKAGING_SOURCE}/hookfin.sh.in"
  "${HOOKFIN_PACKAGING_OUT}/hookfin" @ONLY)
configure_file("${HOOKFIN_PACKAGING_SOURCE}/hookfin.6.in"
  "${HOOKFIN_PACKAGING_OUT}/hookfin.6" @ONLY)

install(TARGETS hookfin RUNTIME DESTINATION "${HOOKFIN_INSTALL_GAMEDIR}")
install(PROGRAMS "${HOOKFIN_PACKAGING_OUT}/hookfin" DESTINATION "${HOOKFIN_INSTALL_BINDIR}")

# The media the game loads, with the window icon, each in its folder under
# the data folder: the manifest's files that go to the game.
include(${CMAKE_CURRENT_LIST_DIR}/shipped_media.cmake)
foreach(file IN LISTS HOOKFIN_SHIPPED_MEDIA)
  get_filename_component(folder "${file}" DIRECTORY)
  install(FILES "${HOOKFIN_MEDIA_SOURCE}/${file}" DESTINATION "${HOOKFIN_INSTALL_DATADIR}/${folder}")
endforeach()

# Desktop integration: menu entry, theme icons, AppStream metadata.
install(FILES "${HOOKFIN_PACKAGING_SOURCE}/hookfin.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${HOOKFIN_PACKAGING_SOURCE}/io.github.hookfin.hookfin.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(icon IN LISTS HOOKFIN_THEME_ICONS)
  get_filename_component(size_dir "${icon}" DIRECTORY)
  get_filename_component(size "${size_dir}" NAME)
  install(FILES "${HOOKFIN_MEDIA_SOURCE}/${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps")
endforeach()

# Installs `source` into `destination` compressed as Debian ships manual
# pages and changelogs (gzip -9n, so the same bytes every build), or as it
# is where there is no gzip; `target` builds the compressed copy.
find_program(HOOKFIN_GZIP gzip)
function(hookfin_install_compressed target source destination)
  if(NOT HOOKFIN_GZIP)
    install(FILES "${source}" DESTINATION "${destination}")
    return()
  endif()
  get_filename_component(name "${source}" NAME)
  set(compressed "${HOOKFIN_PACKAGING_OUT}/${name}.gz")
  add_custom_command(OUTPUT "${compressed}"
    COMMAND "${HOOKFIN_GZIP}" -9 -n -c "${source}" > "${compressed}"
    DEPENDS "${source}"
    COMMENT "Compressing ${name}")
  add_custom_target(${target} ALL DEPENDS "${compressed}")
  install(FILES "${compressed}" DESTINATION "${destination}")
endfunction()

hookfin_install_compressed(hookfin_manpage "${HOOKFIN_PACKAGING_OUT}/hookfin.6" "${CMAKE_INSTALL_MANDIR}/man6")

# The changelog. Its newest entry must be this version: a release without
# its entry stops here.
file(STRINGS "${HOOKFIN_PACKAGING_SOURCE}/changelog" HOOKFIN_CHANGELOG_TOP LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${HOOKFIN_PACKAGING_SOURCE}/changelog")
if(NOT HOOKFIN_CHANGELOG_TOP MATCHES "^hookfin \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog does not begin with an entry for ${PROJECT_VERSION}: "
    "${HOOKFIN_CHANGELOG_TOP}")
endif()
hookfin_install_compressed(hookfin_changelog "${HOOKFIN_PACKAGING_SOURCE}/changelog" "${CMAKE_INSTALL_DOCDIR}")
include(${CMAKE_CURRENT_LIST_DIR}/doc_links.cmake)
hookfin_install_linked_docs("${PROJECT_SOURCE_DIR}/README.md" "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DOCDIR}" RENAME copyright)

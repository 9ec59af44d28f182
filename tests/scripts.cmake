# Tests driven by shell scripts in tests/scripts/, and the small tools they
# use. Included by tests/CMakeLists.txt. A script exits 77 when a tool it
# needs is not installed; ctest reports that as skipped.

# Closes a process's window the way a window manager does (WM_DELETE_WINDOW),
# through the X helpers in support/xwindow.h.
add_executable(close_window ${CMAKE_CURRENT_SOURCE_DIR}/tools/close_window.cpp)
target_link_libraries(close_window PRIVATE hookfin_test_support X11)

set(HOOKFIN_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/scripts)

# package: the installed tree, the Debian package and the desktop files.
add_test(NAME package.desktop_entry
  COMMAND ${HOOKFIN_SCRIPTS}/validate.sh desktop ${PROJECT_SOURCE_DIR}/packaging/hookfin.desktop)
add_test(NAME package.metainfo
  COMMAND ${HOOKFIN_SCRIPTS}/validate.sh metainfo
          ${PROJECT_SOURCE_DIR}/packaging/io.github.hookfin.hookfin.metainfo.xml)
add_test(NAME package.manual_page
  COMMAND ${HOOKFIN_SCRIPTS}/validate.sh manpage ${PROJECT_BINARY_DIR}/packaging/hookfin.6)
add_test(NAME package.installed_game
  COMMAND ${HOOKFIN_SCRIPTS}/installed_game.sh ${PROJECT_BINARY_DIR} $<TARGET_FILE:close_window>)
add_test(NAME package.debian_package
  COMMAND ${HOOKFIN_SCRIPTS}/debian_package.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION}
          $<TARGET_FILE:close_window>)
set_tests_properties(package.desktop_entry package.metainfo package.manual_page
                     package.installed_game package.debian_package
  PROPERTIES LABELS package SKIP_RETURN_CODE 77 TIMEOUT 120)
# Both install the same build tree's files; running them one at a time keeps
# the machine's two cores for the other tiers.
set_tests_properties(package.installed_game package.debian_package
  PROPERTIES RESOURCE_LOCK hookfin_install)

# Two builds of the Debian package from copies of the tree, in other
# folders, at other times, under another umask, time zone and locale, are
# the same bytes. It builds from the sources, not from this build, so the
# sanitizer build's suite leaves it to the plain one.
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
  add_test(NAME package.reproducible_deb
    COMMAND ${HOOKFIN_SCRIPTS}/reproducible_deb.sh ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
  set_tests_properties(package.reproducible_deb PROPERTIES LABELS package SKIP_RETURN_CODE 77 TIMEOUT 1800)
endif()

# headless: the soak driver under valgrind and for an hour of play's worth of
# frames.
include(${CMAKE_CURRENT_LIST_DIR}/endurance.cmake)

# unit: the platform builds' shell helpers (the SDL2 family's recipe and
# fetcher, the cache folders), with stand-ins for emcc and apt.
foreach(case paths_are_arguments exact_versions cache_folders)
  add_test(NAME unit.build_scripts.${case} COMMAND ${HOOKFIN_SCRIPTS}/build_scripts.sh ${case})
  set_tests_properties(unit.build_scripts.${case} PROPERTIES LABELS unit TIMEOUT 120)
endforeach()

# scripts: the local web server's command line (scripts/web-serve.js): a bad
# port, port 0, and requests for other hosts (DNS rebinding). Plain node.
find_program(HOOKFIN_NODE node)
if(HOOKFIN_NODE)
  add_test(NAME scripts.web_serve_command_line COMMAND ${HOOKFIN_NODE} ${HOOKFIN_SCRIPTS}/web_serve_test.js)
  set_tests_properties(scripts.web_serve_command_line PROPERTIES LABELS scripts TIMEOUT 120)
endif()

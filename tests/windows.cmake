# windows: the zip that scripts/windows writes (build/windows), checked as a
# player gets it. Included by tests/CMakeLists.txt. The fixture
# windows.build_is_fresh runs scripts/windows first whenever a source is
# newer than the zip, so the tests check the sources as they are.

set(HOOKFIN_WINDOWS_ZIP ${PROJECT_SOURCE_DIR}/build/windows/hookfin-windows-x64.zip)

add_test(NAME windows.build_is_fresh COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/platform_build.sh windows)
set_tests_properties(windows.build_is_fresh PROPERTIES LABELS windows TIMEOUT 3600 FIXTURES_SETUP hookfin_windows_build)

# Every program in the zip needs only Windows' own DLLs and DLLs in the zip.
add_test(NAME windows.zip_imports
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/windows_imports.sh ${HOOKFIN_WINDOWS_ZIP})
set_tests_properties(windows.zip_imports PROPERTIES LABELS windows TIMEOUT 120 FIXTURES_REQUIRED hookfin_windows_build)

# The program's icon, version information and manifest, and the shipped
# media in the zip.
add_test(NAME windows.program_resources
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/windows_program.sh ${HOOKFIN_WINDOWS_ZIP} ${PROJECT_VERSION}
          ${PROJECT_SOURCE_DIR}/scripts/media-files)
set_tests_properties(windows.program_resources PROPERTIES LABELS windows TIMEOUT 120 FIXTURES_REQUIRED hookfin_windows_build)

# hookfin.exe under Wine in a private Xvfb. One at a time: they share one
# Wine prefix, whose server each test ends when it is done.
add_executable(wine_game_test ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine_game_test.cpp)
target_link_libraries(wine_game_test PRIVATE hookfin_test_support GTest::gtest_main X11)
gtest_discover_tests(wine_game_test
  TEST_PREFIX windows.
  PROPERTIES LABELS windows RESOURCE_LOCK hookfin_wine TIMEOUT 300 FIXTURES_REQUIRED hookfin_windows_build
  DISCOVERY_TIMEOUT 30)

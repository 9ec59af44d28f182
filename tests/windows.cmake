# windows: the zip that scripts/windows writes (build/windows), checked as a
# player gets it. Included by tests/CMakeLists.txt. These tests fail, saying
# so, when the zip has not been built.

set(HOOKFIN_WINDOWS_ZIP ${PROJECT_SOURCE_DIR}/build/windows/hookfin-windows-x64.zip)

# Every program in the zip needs only Windows' own DLLs and DLLs in the zip.
add_test(NAME windows.zip_imports
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/windows_imports.sh ${HOOKFIN_WINDOWS_ZIP})
set_tests_properties(windows.zip_imports PROPERTIES LABELS windows TIMEOUT 120)

# The program's icon, version information and manifest, and the shipped
# media in the zip.
add_test(NAME windows.program_resources
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/windows_program.sh ${HOOKFIN_WINDOWS_ZIP} ${PROJECT_VERSION}
          ${PROJECT_SOURCE_DIR}/packaging/shipped-media.txt)
set_tests_properties(windows.program_resources PROPERTIES LABELS windows TIMEOUT 120)

# hookfin.exe under Wine in a private Xvfb. One at a time: they share one
# Wine prefix, whose server each test ends when it is done.
add_executable(wine_game_test ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine_game_test.cpp)
target_link_libraries(wine_game_test PRIVATE hookfin_test_support GTest::gtest_main X11)
gtest_discover_tests(wine_game_test
  TEST_PREFIX windows.
  PROPERTIES LABELS windows RESOURCE_LOCK hookfin_wine TIMEOUT 300
  DISCOVERY_TIMEOUT 30)

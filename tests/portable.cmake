# portable: the x86_64 and aarch64 Linux archives that scripts/portable
# writes (build/portable), checked as players on other systems get them: in
# bare Debian 11 roots (no SDL, X or sound library), the x86_64 game
# headless and on an Xvfb reached over TCP, the aarch64 one under qemu-user.
# Included by tests/CMakeLists.txt in the host's build. The fixture
# portable.build_is_fresh runs scripts/portable first whenever a source is
# newer than the archive.
set(HOOKFIN_PORTABLE_TEST ${CMAKE_CURRENT_SOURCE_DIR}/scripts/portable.sh)

add_test(NAME portable.build_is_fresh COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/platform_build.sh portable)
set_tests_properties(portable.build_is_fresh PROPERTIES LABELS portable TIMEOUT 3600 FIXTURES_SETUP hookfin_portable_build)

foreach(arch amd64 arm64)
  add_test(NAME portable.contents_${arch} COMMAND ${HOOKFIN_PORTABLE_TEST} contents ${arch})
endforeach()
add_test(NAME portable.bare_root_arm64 COMMAND ${HOOKFIN_PORTABLE_TEST} bare_root_arm64)
add_test(NAME portable.libraries_from_the_archive COMMAND ${HOOKFIN_PORTABLE_TEST} libraries_from_the_archive)
add_test(NAME portable.damaged_unpack COMMAND ${HOOKFIN_PORTABLE_TEST} damaged_unpack)
add_test(NAME portable.bare_root_headless COMMAND ${HOOKFIN_PORTABLE_TEST} bare_root_headless)
# A handheld's screens: 640 x 480 and 720 x 720.
foreach(size 640x480 720x720)
  add_test(NAME portable.bare_root_window_${size}
    COMMAND ${HOOKFIN_PORTABLE_TEST} bare_root_window ${size} $<TARGET_FILE:close_window>)
endforeach()
set_tests_properties(portable.contents_amd64 portable.contents_arm64 portable.bare_root_arm64
                     portable.libraries_from_the_archive
                     portable.damaged_unpack portable.bare_root_headless portable.bare_root_window_640x480
                     portable.bare_root_window_720x720
  PROPERTIES LABELS portable SKIP_RETURN_CODE 77 TIMEOUT 300 FIXTURES_REQUIRED hookfin_portable_build)

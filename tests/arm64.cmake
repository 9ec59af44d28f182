# arm64: the 64-bit ARM build that scripts/arm64 writes (build/arm64),
# checked on this machine under qemu-user. Included by tests/CMakeLists.txt
# in the host's build; scripts/test runs this tier after the others. The
# tests fail, saying so, when scripts/arm64 has not been run.
set(HOOKFIN_ARM64_BUILD ${PROJECT_SOURCE_DIR}/build/arm64/cmake)

# The arm64 build's own `unit` and `headless` tiers: the test programs,
# each run through the build's CMAKE_CROSSCOMPILING_EMULATOR. Tests named
# after their tier are left to the host's suite: the build scripts' and the
# include check's are host scripts, the valgrind run is the host's valgrind
# (which cannot run an arm64 program), and the soak's hour of frames would
# take ten times as long emulated.
foreach(tier unit headless)
  add_test(NAME arm64.${tier}
    COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${HOOKFIN_ARM64_BUILD} -L ^${tier}$ -E ^${tier}[.]
            --no-tests=error --output-on-failure -j2)
endforeach()
set_tests_properties(arm64.unit arm64.headless PROPERTIES LABELS arm64 TIMEOUT 1200)

# The arm64 Debian package, checked as the host's is (Depends, lintian), and
# its game played under qemu in Xvfb until its window is closed.
add_test(NAME arm64.debian_package
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/debian_package.sh ${HOOKFIN_ARM64_BUILD} ${PROJECT_VERSION}
          $<TARGET_FILE:close_window> arm64 qemu-aarch64-static -L /)
set_tests_properties(arm64.debian_package PROPERTIES LABELS arm64 SKIP_RETURN_CODE 77 TIMEOUT 300)

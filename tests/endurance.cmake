# Endurance runs of the real loop, headless: a scripted player for a few
# thousand frames under valgrind, and for an hour of play's worth of frames
# with resident memory compared. Included by tests/scripts.cmake.

add_executable(soak_driver ${CMAKE_CURRENT_SOURCE_DIR}/tools/soak_driver.cpp)
target_link_libraries(soak_driver PRIVATE hookfin_core hookfin_test_support)

set(HOOKFIN_SOAK_ENV "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# 450,000 frames are an hour at the frame cap of 125 a second. The sanitizer
# build runs a tenth of that with the same per-frame checks and leak check at
# exit, but compares no resident memory: AddressSanitizer's quarantine holds
# on to freed blocks by design (hundreds of MiB), which says nothing about
# the game.
if(CMAKE_CXX_FLAGS MATCHES "sanitize")
  set(HOOKFIN_SOAK_ARGS --frames 45000)
else()
  set(HOOKFIN_SOAK_ARGS --frames 450000 --rss-slack-kib 1024)
endif()
add_test(NAME headless.soak
  COMMAND soak_driver --media ${PROJECT_SOURCE_DIR}/media ${HOOKFIN_SOAK_ARGS} --min-runs 50)
set_tests_properties(headless.soak PROPERTIES
  LABELS headless ENVIRONMENT "${HOOKFIN_SOAK_ENV}" TIMEOUT 300)

# Valgrind and the sanitizers do not mix: the valgrind run belongs to the
# plain build only.
find_program(HOOKFIN_VALGRIND valgrind)
if(HOOKFIN_VALGRIND AND NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
  add_test(NAME headless.valgrind
    COMMAND ${HOOKFIN_VALGRIND} --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite
            --show-leak-kinds=definite --num-callers=30
            --suppressions=${CMAKE_CURRENT_SOURCE_DIR}/valgrind.supp
            $<TARGET_FILE:soak_driver> --media ${PROJECT_SOURCE_DIR}/media --frames 3000 --min-runs 3)
  set_tests_properties(headless.valgrind PROPERTIES
    LABELS headless ENVIRONMENT "${HOOKFIN_SOAK_ENV}" TIMEOUT 240)
endif()

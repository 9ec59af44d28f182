# web: the browser build (scripts/web writes build/web/site) played in
# Debian's Chromium, headless, through puppeteer-core. The fixture
# web.build_is_fresh runs scripts/web first whenever a source is newer than
# the build, so the tests play the sources as they are. scripts/web installs
# puppeteer-core from tests/web/package-lock.json into the cache folder,
# under a name made from the lockfile, as computed here. A test fails with
# a clear message when the site or those packages are missing.
set(HOOKFIN_CACHE "$ENV{HOOKFIN_CACHE}")
if(HOOKFIN_CACHE STREQUAL "")
  set(HOOKFIN_CACHE /var/cache/hookfin)
endif()
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/web/package.json hookfin_web_package)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/web/package-lock.json hookfin_web_lock)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/web/package.json ${CMAKE_CURRENT_SOURCE_DIR}/web/package-lock.json)
string(SHA256 hookfin_web_lock_key "${hookfin_web_package}${hookfin_web_lock}")
string(SUBSTRING ${hookfin_web_lock_key} 0 16 hookfin_web_lock_key)
set(HOOKFIN_WEB_NODE_MODULES ${HOOKFIN_CACHE}/web-node-${hookfin_web_lock_key}/node_modules)

add_test(NAME web.build_is_fresh COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/platform_build.sh web)
set_tests_properties(web.build_is_fresh PROPERTIES LABELS web TIMEOUT 3600 FIXTURES_SETUP hookfin_web_build)

find_program(HOOKFIN_NODE node)
if(NOT HOOKFIN_NODE)
  set(HOOKFIN_NODE node)
endif()

# One case of a page test script in tests/web, played against the site
# scripts/web built.
function(hookfin_page_test script case)
  add_test(NAME web.${case} COMMAND ${HOOKFIN_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/${script} ${case})
  set_tests_properties(web.${case} PROPERTIES
    LABELS web
    TIMEOUT 600
    FIXTURES_REQUIRED hookfin_web_build
    ENVIRONMENT "HOOKFIN_WEB_SITE=${PROJECT_SOURCE_DIR}/build/web/site;HOOKFIN_WEB_NODE_MODULES=${HOOKFIN_WEB_NODE_MODULES}")
endfunction()

foreach(case
    canvas_is_the_game_and_frames_change
    left_alone_the_run_ends_in_game_over
    space_restarts_after_game_over
    presses_make_a_run_last_longer
    tap_or_click_acts_as_space
    gamepad_restarts_and_kicks
    crisp_at_every_size
    refits_when_the_pixel_ratio_changes
    progress_bar_counts_every_file
    failed_downloads_end_in_a_message_with_reload
    failed_start_is_told_by_the_exit_status
    without_web_audio_it_plays_silently
    stopped_in_play_says_so_and_space_reloads
    hidden_page_playing_sound_stands_still
    offline_after_one_visit_and_a_new_build_replaces_it
    offline_from_a_static_host_beside_another_copy
    a_site_changed_while_kept_is_not_kept_mixed
    installable
    slow_devices_keep_playing
    message_without_webassembly_or_canvas
    sound_output_is_built_at_the_first_press
    downloads_on_the_way_to_the_first_picture
    held_space_gives_one_kick
    held_pad_button_gives_one_kick
    pad_pulled_out_mid_run_play_goes_on
    sound_output_failing_to_build_leaves_the_game_playing
    service_worker_failing_to_register_leaves_the_game_playing
    webassembly_failing_to_instantiate_says_the_game_stopped
    host_security_policy_says_what_to_allow
    opened_from_disk_says_to_serve_it
    a_slow_download_that_keeps_moving_plays)
  hookfin_page_test(web_test.js ${case})
endforeach()

# The local server under hostile requests: plain node, no browser or build.
add_test(NAME web.server_answers_every_request COMMAND ${HOOKFIN_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/serve_test.js)
set_tests_properties(web.server_answers_every_request PROPERTIES LABELS web TIMEOUT 120)

# The page's decoded sounds back to 16-bit samples, as each browser makes
# its floats: plain node, no browser or build.
add_test(NAME web.decoded_sounds_give_back_every_sample COMMAND ${HOOKFIN_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/sound_samples_test.js)
set_tests_properties(web.decoded_sounds_give_back_every_sample PROPERTIES LABELS web TIMEOUT 120)

# The page at the edges players meet (tests/web/player_edges_test.js).
foreach(case
    pad_press_starts_sound_where_allowed
    the_press_that_announces_a_pad_counts
    failures_not_the_games_leave_it_playing
    a_failing_host_or_dead_link_falls_back_on_the_kept_game
    a_build_replaced_while_downloading_offers_reload
    refits_at_each_change_of_pixel_ratio)
  hookfin_page_test(player_edges_test.js ${case})
endforeach()

# The page's sounds, which come after its first picture
# (tests/web/late_sounds_test.js), and how its pictures move
# (tests/web/motion_test.js).
foreach(case_file
    late_sounds_test.js:sounds_come_after_the_first_picture
    late_sounds_test.js:a_sound_that_fails_leaves_the_game_playing_silently
    late_sounds_test.js:sounds_served_without_their_type_play
    late_sounds_test.js:the_game_gets_the_very_samples_of_the_wav_files
    motion_test.js:hooks_step_by_the_time_between_pictures)
  string(REPLACE ":" ";" case_file "${case_file}")
  list(GET case_file 0 file)
  list(GET case_file 1 case)
  hookfin_page_test(${file} ${case})
endforeach()

# The browser build's output: hookfin.js, hookfin.wasm and hookfin.data (the
# media folder, mounted as the working directory) beside the page from web/,
# all in HOOKFIN_WEB_SITE_DIR.
set(HOOKFIN_WEB_SITE_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the browser page is written")

set(hookfin_web_link_options
  # The main loop blocks; ASYNCIFY lets SDL_Delay hand the thread back to
  # the browser between frames.
  -sASYNCIFY
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web
  # SDL's audio and timers call these from JavaScript.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']"
  # The media folder becomes the working directory's contents; the desktop
  # icons have no use in a page.
  "--preload-file=${PROJECT_SOURCE_DIR}/media@/"
  "--exclude-file=*/icons/*")
string(REPLACE ";" " " hookfin_web_link_flags "${hookfin_web_link_options}")
file(GLOB_RECURSE hookfin_web_media CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/media/*)
set_target_properties(hookfin PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${HOOKFIN_WEB_SITE_DIR}"
  LINK_FLAGS "${hookfin_web_link_flags}"
  LINK_DEPENDS "${hookfin_web_media}")

set(hookfin_web_page_files index.html page.css page.js)
set(hookfin_web_page_outputs "")
foreach(file ${hookfin_web_page_files})
  add_custom_command(OUTPUT "${HOOKFIN_WEB_SITE_DIR}/${file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/web/${file}" "${HOOKFIN_WEB_SITE_DIR}/${file}"
    DEPENDS "${PROJECT_SOURCE_DIR}/web/${file}")
  list(APPEND hookfin_web_page_outputs "${HOOKFIN_WEB_SITE_DIR}/${file}")
endforeach()
add_custom_target(hookfin_web_page ALL DEPENDS ${hookfin_web_page_outputs})

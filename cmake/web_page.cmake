# The browser build's output: hookfin.js, hookfin.wasm and hookfin.data (the
# shipped media, mounted as the working directory) beside the page from web/
# (index.html, page.css, page.js, the manifest, the service worker sw.js and
# the icons), all in HOOKFIN_WEB_SITE_DIR. index.html and sw.js are written
# last, with the sizes and digests of the other files and the site's version
# (cmake/web_site_stamp.cmake).
set(HOOKFIN_WEB_SITE_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the browser page is written")

set(hookfin_web_link_options
  -fexceptions
  -mbulk-memory
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web
  # The game's exit status reaches the page (Module.onExit): a failed start
  # is told by its status, not by the wording of a line.
  -sEXIT_RUNTIME=1
  # SDL's audio calls these from JavaScript.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']")
# The shipped media (packaging/shipped-media.txt) become the working
# directory's contents; the icons serve the page itself, not the game.
include(${CMAKE_CURRENT_LIST_DIR}/shipped_media.cmake)
set(hookfin_web_media "")
foreach(file ${HOOKFIN_SHIPPED_MEDIA})
  if(NOT file MATCHES "^icons/")
    list(APPEND hookfin_web_link_options "--preload-file=${PROJECT_SOURCE_DIR}/media/${file}@/${file}")
    list(APPEND hookfin_web_media "${PROJECT_SOURCE_DIR}/media/${file}")
  endif()
endforeach()
string(REPLACE ";" " " hookfin_web_link_flags "${hookfin_web_link_options}")
set_target_properties(hookfin PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${HOOKFIN_WEB_SITE_DIR}"
  LINK_FLAGS "${hookfin_web_link_flags}"
  LINK_DEPENDS "${hookfin_web_media}")

# [source, name in the site]
set(hookfin_web_copies
  "web/page.css" "page.css"
  "web/page.js" "page.js"
  "web/manifest.webmanifest" "manifest.webmanifest"
  "media/icons/hicolor/32x32/hookfin.png" "icons/hookfin-32.png"
  "media/icons/web/hookfin-192.png" "icons/hookfin-192.png"
  "media/icons/web/hookfin-512.png" "icons/hookfin-512.png")
set(hookfin_web_copied "")
while(hookfin_web_copies)
  list(POP_FRONT hookfin_web_copies from to)
  add_custom_command(OUTPUT "${HOOKFIN_WEB_SITE_DIR}/${to}"
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/${from}" "${HOOKFIN_WEB_SITE_DIR}/${to}"
    DEPENDS "${PROJECT_SOURCE_DIR}/${from}")
  list(APPEND hookfin_web_copied "${HOOKFIN_WEB_SITE_DIR}/${to}")
endwhile()

add_custom_command(OUTPUT "${HOOKFIN_WEB_SITE_DIR}/index.html" "${HOOKFIN_WEB_SITE_DIR}/sw.js"
  COMMAND ${CMAKE_COMMAND} -DSITE=${HOOKFIN_WEB_SITE_DIR} -DSOURCE=${PROJECT_SOURCE_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/web_site_stamp.cmake
  DEPENDS hookfin ${hookfin_web_copied} ${PROJECT_SOURCE_DIR}/cmake/web_site_stamp.cmake
          ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/sw.js
  COMMENT "Writing the page and its service worker for this build")
add_custom_target(hookfin_web_page ALL
  DEPENDS "${HOOKFIN_WEB_SITE_DIR}/index.html" "${HOOKFIN_WEB_SITE_DIR}/sw.js")

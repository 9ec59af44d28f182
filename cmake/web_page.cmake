# The browser build's output: hookfin.js, hookfin.wasm and hookfin.data (the
# shipped media, mounted as the working directory) beside the page's files
# (web/site-files.txt lists them all), in HOOKFIN_WEB_SITE_DIR. The page
# and its service worker are written last, with the sizes and digests of the
# other files, the site's version and the game's size in pixels
# (cmake/web_site_stamp.cmake).
set(HOOKFIN_WEB_SITE_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the browser page is written")
file(MAKE_DIRECTORY "${HOOKFIN_WEB_SITE_DIR}")

set(hookfin_web_link_options
  ${HOOKFIN_WEB_OPTIMIZE}
  -sMALLOC=${HOOKFIN_WEB_MALLOC}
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
# The closure compiler comes from npm (scripts/web-tools, pinned by its
# lockfile), named to emcc by EM_CLOSURE_COMPILER: Debian's is too old for
# this emcc's output.
set(HOOKFIN_WEB_CLOSURE_COMPILER "" CACHE FILEPATH "The closure compiler from npm (scripts/web installs it)")
set(hookfin_web_closure_externs "")
if(HOOKFIN_WEB_CLOSURE)
  if(NOT EXISTS "${HOOKFIN_WEB_CLOSURE_COMPILER}")
    message(FATAL_ERROR "No closure compiler at HOOKFIN_WEB_CLOSURE_COMPILER='${HOOKFIN_WEB_CLOSURE_COMPILER}': build with scripts/web")
  endif()
  # emcc 3.1.6's own externs declare the WebGPU types that today's
  # compiler's built-in ones declare too: those complaints are not about
  # the game's script.
  list(APPEND hookfin_web_link_options --closure=1 -sIGNORE_CLOSURE_COMPILER_ERRORS=1)
  # This emcc names the input language by a name today's compiler no longer
  # knows (ECMASCRIPT_NEXT_IN); the compiler takes the last one given. The
  # externs keep the names the page shares with SDL's sound code.
  set(hookfin_web_closure_externs "${CMAKE_CURRENT_LIST_DIR}/web_closure_externs.js")
  set_property(TARGET hookfin PROPERTY RULE_LAUNCH_LINK
    "${CMAKE_COMMAND} -E env EM_CLOSURE_COMPILER=${HOOKFIN_WEB_CLOSURE_COMPILER} \"EMCC_CLOSURE_ARGS=--language_in ECMASCRIPT_NEXT --externs ${hookfin_web_closure_externs}\"")
endif()
# The page's media (packaging/media-manifest.txt) become the working
# directory's contents: the pictures in hookfin.data, which the first
# picture needs (the texts are drawn from glyph pictures compiled into the
# game, not from the font file); the sounds as files of their own in the
# site (kind "late" in web/site-files.txt), which the page fetches once the first
# picture is up and hands to the game (src/platform/late_files.cpp).
include(${CMAKE_CURRENT_LIST_DIR}/shipped_media.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/web_site_files.cmake)
set(hookfin_web_media "")
# The page's sounds are FLAC copies of the WAV files, made here
# (cmake/page_sounds.cmake), which the browser decodes and hands the game
# as WAV files again (web/page/sound_files.js).
include(${CMAKE_CURRENT_LIST_DIR}/page_sounds.cmake)
# Its pictures are BMP copies of the PNG files, the same pixels
# (cmake/page_pictures.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/page_pictures.cmake)
set(hookfin_web_sounds "")
set(hookfin_web_pictures "")
foreach(file ${HOOKFIN_PAGE_MEDIA})
  if(file MATCHES "^(sound/.*)[.]wav$")
    set(path "${CMAKE_MATCH_1}.flac")
    set(late "")
    foreach(name ${HOOKFIN_WEB_LATE_FILES})
      if(HOOKFIN_WEB_SOURCE_${name} STREQUAL path)
        set(late "${name}")
      endif()
    endforeach()
    if(late STREQUAL "")
      message(FATAL_ERROR "${HOOKFIN_WEB_SITE_LIST} lists no late file for the page's sound ${path}")
    endif()
    hookfin_page_sound("${PROJECT_SOURCE_DIR}/media/${CMAKE_MATCH_1}.wav" "${HOOKFIN_WEB_SITE_DIR}/${late}")
    list(APPEND hookfin_web_sounds "${HOOKFIN_WEB_SITE_DIR}/${late}")
    continue()
  endif()
  set(from "${PROJECT_SOURCE_DIR}/media/${file}")
  set(to "${file}")
  if(file MATCHES "^(.*)[.]png$")
    set(to "${CMAKE_MATCH_1}.bmp")
    set(from "${CMAKE_BINARY_DIR}/page-media/${to}")
    hookfin_page_picture("${PROJECT_SOURCE_DIR}/media/${file}" "${from}")
    list(APPEND hookfin_web_pictures "${from}")
  endif()
  list(APPEND hookfin_web_link_options "--preload-file=${from}@/${to}")
  list(APPEND hookfin_web_media "${from}")
endforeach()
add_custom_target(hookfin_page_pictures DEPENDS ${hookfin_web_pictures})
add_dependencies(hookfin hookfin_page_pictures)
string(REPLACE ";" " " hookfin_web_link_flags "${hookfin_web_link_options}")
# Linked in the build folder under its bare name, then copied into the
# site: emscripten's file packager names the data file after the output
# path, and the closure compiler breaks hookfin.js into lines by length, so
# a path of this machine there would move the line breaks from one build
# folder to another.
set_target_properties(hookfin PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
  LINK_FLAGS "${hookfin_web_link_flags}"
  LINK_DEPENDS "${hookfin_web_media};${hookfin_web_closure_externs}")
# No path of this machine and no random id in hookfin.js: the same bytes
# from every build (docs/packaging.md).
set(hookfin_web_game_files "")
foreach(file hookfin.js hookfin.wasm hookfin.data)
  list(APPEND hookfin_web_game_files "${HOOKFIN_WEB_SITE_DIR}/${file}")
endforeach()
add_custom_command(OUTPUT ${hookfin_web_game_files}
  COMMAND ${CMAKE_COMMAND} -E copy hookfin.js hookfin.wasm hookfin.data "${HOOKFIN_WEB_SITE_DIR}/"
  COMMAND ${CMAKE_COMMAND} -DSITE=${HOOKFIN_WEB_SITE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/web_loader_fixed.cmake
  DEPENDS hookfin ${PROJECT_SOURCE_DIR}/cmake/web_loader_fixed.cmake
  WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")

# The site's files as web/site-files.txt lists them: the page's own files
# are copied (or, for page.js, joined from its parts), the page and its
# worker written last.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${HOOKFIN_WEB_SITE_LIST}")
set(hookfin_web_copied "")
foreach(to ${HOOKFIN_WEB_VERSIONED_FILES} ${HOOKFIN_WEB_PLAIN_FILES})
  set(from "${PROJECT_SOURCE_DIR}/${HOOKFIN_WEB_SOURCE_${to}}")
  if(IS_DIRECTORY "${from}")
    # A script joined from its parts (cmake/web_page_joined.cmake).
    hookfin_web_parts("${from}" parts)
    list(TRANSFORM parts PREPEND "${from}/")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${from}/parts.txt")
    # Then minified, as the game's script is, where the build has the
    # closure compiler: the page's script crosses a phone's link before the
    # first picture. Its simple mode renames only what lies inside the one
    # function the parts are joined in, and keeps the language as written,
    # so the browsers the page tells "no WebAssembly" still run it.
    set(joined "${CMAKE_CURRENT_BINARY_DIR}/joined-${to}")
    set(minify "")
    if(HOOKFIN_WEB_CLOSURE)
      set(minify COMMAND ${HOOKFIN_WEB_CLOSURE_COMPILER} --compilation_level SIMPLE --warning_level QUIET --emit_use_strict
              --language_in ECMASCRIPT_NEXT --language_out NO_TRANSPILE --rewrite_polyfills=false
              --js "${joined}" --js_output_file "${HOOKFIN_WEB_SITE_DIR}/${to}")
    else()
      set(minify COMMAND ${CMAKE_COMMAND} -E copy "${joined}" "${HOOKFIN_WEB_SITE_DIR}/${to}")
    endif()
    add_custom_command(OUTPUT "${HOOKFIN_WEB_SITE_DIR}/${to}"
      COMMAND ${CMAKE_COMMAND} -DPARTS=${from} -DOUT=${joined}
              -P ${PROJECT_SOURCE_DIR}/cmake/web_page_joined.cmake
      ${minify}
      DEPENDS ${parts} "${from}/parts.txt" ${PROJECT_SOURCE_DIR}/cmake/web_page_joined.cmake)
  else()
    add_custom_command(OUTPUT "${HOOKFIN_WEB_SITE_DIR}/${to}"
      COMMAND ${CMAKE_COMMAND} -E copy "${from}" "${HOOKFIN_WEB_SITE_DIR}/${to}"
      DEPENDS "${from}")
  endif()
  list(APPEND hookfin_web_copied "${HOOKFIN_WEB_SITE_DIR}/${to}")
endforeach()
set(hookfin_web_templates "")
set(hookfin_web_written "")
foreach(file ${HOOKFIN_WEB_PAGE_FILES} ${HOOKFIN_WEB_WORKER_FILES})
  list(APPEND hookfin_web_templates "${PROJECT_SOURCE_DIR}/${HOOKFIN_WEB_SOURCE_${file}}")
  list(APPEND hookfin_web_written "${HOOKFIN_WEB_SITE_DIR}/${file}")
endforeach()

add_custom_command(OUTPUT ${hookfin_web_written}
  COMMAND ${CMAKE_COMMAND} -DSITE=${HOOKFIN_WEB_SITE_DIR} -DSOURCE=${PROJECT_SOURCE_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/web_site_stamp.cmake
  DEPENDS ${hookfin_web_game_files} ${hookfin_web_copied} ${hookfin_web_sounds} ${PROJECT_SOURCE_DIR}/cmake/web_site_stamp.cmake
          ${PROJECT_SOURCE_DIR}/cmake/web_site_files.cmake ${HOOKFIN_WEB_SITE_LIST}
          ${PROJECT_SOURCE_DIR}/src/rules/playfield.h
          ${PROJECT_SOURCE_DIR}/src/platform/sound_output.h ${hookfin_web_templates}
  COMMENT "Writing the page and its service worker for this build")
add_custom_target(hookfin_web_page ALL DEPENDS ${hookfin_web_written})

# Writes the browser page and its service worker into the site folder from
# their sources (web/site-files.txt names them), with this build's facts: the
# size and SHA-256 digest of each game file and late file (the page checks
# its downloads against them; a late file also with its path in the game's
# working directory), the game's size in pixels and its sound's rate (read from
# the game's own constants in src/rules/playfield.h and
# src/platform/sound_output.h), and the site's version, a digest of
# every file of the site, under which the page asks for its files and the
# service worker keeps them.
#   cmake -DSITE=<site folder> -DSOURCE=<source tree> -P cmake/web_site_stamp.cmake
foreach(var SITE SOURCE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "web_site_stamp: ${var} is not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/web_site_files.cmake)

# The number a game's header gives a constant (constexpr int NAME = N;).
function(game_constant header name var)
  file(STRINGS "${SOURCE}/${header}" line REGEX "constexpr int ${name} = [0-9]+;")
  string(REGEX MATCH "[0-9]+" value "${line}")
  if(value STREQUAL "")
    message(FATAL_ERROR "web_site_stamp: no ${name} in ${SOURCE}/${header}")
  endif()
  set(${var} ${value} PARENT_SCOPE)
endfunction()
game_constant(src/rules/playfield.h kPlayfieldWidth game_Width)
game_constant(src/rules/playfield.h kPlayfieldHeight game_Height)
# The page's audio stand-in runs at the rate the game opens its sound at.
game_constant(src/platform/sound_output.h kSoundRate sound_rate)

set(everything "")
foreach(file ${HOOKFIN_WEB_GAME_FILES} ${HOOKFIN_WEB_LATE_FILES} ${HOOKFIN_WEB_VERSIONED_FILES} ${HOOKFIN_WEB_PLAIN_FILES})
  if(NOT EXISTS "${SITE}/${file}")
    message(FATAL_ERROR "web_site_stamp: ${SITE}/${file} is missing")
  endif()
  file(SHA256 "${SITE}/${file}" digest_${file})
  string(APPEND everything "${file} ${digest_${file}}\n")
endforeach()
foreach(template ${HOOKFIN_WEB_PAGE_FILES} ${HOOKFIN_WEB_WORKER_FILES})
  file(SHA256 "${SOURCE}/${HOOKFIN_WEB_SOURCE_${template}}" digest)
  string(APPEND everything "${template} ${digest}\n")
endforeach()
string(APPEND everything "game ${game_Width} x ${game_Height}, sound ${sound_rate}\n")
string(SHA256 version "${everything}")
string(SUBSTRING "${version}" 0 16 version)

set(page_files "")
set(late_files "")
set(worker_files "")
foreach(file ${HOOKFIN_WEB_PAGE_FILES})
  list(APPEND worker_files "[\"${file}\", \"\"]")
endforeach()
foreach(file ${HOOKFIN_WEB_GAME_FILES})
  file(SIZE "${SITE}/${file}" size)
  list(APPEND page_files "{\"name\": \"${file}\", \"size\": ${size}, \"sha256\": \"${digest_${file}}\"}")
endforeach()
foreach(file ${HOOKFIN_WEB_LATE_FILES})
  file(SIZE "${SITE}/${file}" size)
  list(APPEND late_files
    "{\"name\": \"${file}\", \"path\": \"${HOOKFIN_WEB_SOURCE_${file}}\", \"size\": ${size}, \"sha256\": \"${digest_${file}}\"}")
endforeach()
foreach(file ${HOOKFIN_WEB_VERSIONED_FILES} ${HOOKFIN_WEB_GAME_FILES} ${HOOKFIN_WEB_LATE_FILES})
  list(APPEND worker_files "[\"${file}?v=${version}\", \"${digest_${file}}\"]")
endforeach()
foreach(file ${HOOKFIN_WEB_PLAIN_FILES})
  list(APPEND worker_files "[\"${file}\", \"${digest_${file}}\"]")
endforeach()
list(JOIN page_files ", " page_files)
list(JOIN late_files ", " late_files)
list(JOIN worker_files ",\n  " worker_files)

foreach(file ${HOOKFIN_WEB_PAGE_FILES} ${HOOKFIN_WEB_WORKER_FILES})
  file(READ "${SOURCE}/${HOOKFIN_WEB_SOURCE_${file}}" text)
  string(REPLACE "@HOOKFIN_SITE_VERSION@" "${version}" text "${text}")
  string(REPLACE "@HOOKFIN_GAME_WIDTH@" "${game_Width}" text "${text}")
  string(REPLACE "@HOOKFIN_GAME_HEIGHT@" "${game_Height}" text "${text}")
  string(REPLACE "@HOOKFIN_GAME_FILES@"
    "{\"version\": \"${version}\", \"width\": ${game_Width}, \"height\": ${game_Height}, \"soundRate\": ${sound_rate}, \"files\": [${page_files}], \"late\": [${late_files}]}"
    text "${text}")
  string(REPLACE "@HOOKFIN_SITE_FILES@" "[\n  ${worker_files}\n]" text "${text}")
  file(WRITE "${SITE}/${file}" "${text}")
endforeach()

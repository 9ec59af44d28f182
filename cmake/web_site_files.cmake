# The browser page's site as web/site-files.txt lists it, for the build
# (cmake/web_page.cmake) and for the step that writes the page and its
# service worker (cmake/web_site_stamp.cmake):
#   HOOKFIN_WEB_SITE_FILES       every file's name in the site
#   HOOKFIN_WEB_<KIND>_FILES     the names of one kind (PAGE, WORKER,
#                                VERSIONED, PLAIN, GAME, LATE)
#   HOOKFIN_WEB_SOURCE_<name>    where a file comes from, relative to the
#                                source tree ("-" for the game's output; for
#                                a late file, its path in the game's working
#                                directory)
# HOOKFIN_WEB_SITE_LIST is the list file itself.
set(HOOKFIN_WEB_SITE_LIST "${CMAKE_CURRENT_LIST_DIR}/../web/site-files.txt")
get_filename_component(HOOKFIN_WEB_SITE_LIST "${HOOKFIN_WEB_SITE_LIST}" ABSOLUTE)
file(STRINGS "${HOOKFIN_WEB_SITE_LIST}" hookfin_web_site_lines REGEX "^[^#]")
set(HOOKFIN_WEB_SITE_FILES "")
foreach(kind PAGE WORKER VERSIONED PLAIN GAME LATE)
  set(HOOKFIN_WEB_${kind}_FILES "")
endforeach()
foreach(line ${hookfin_web_site_lines})
  string(REGEX MATCH "^([^ \t]+)[ \t]+(page|worker|versioned|plain|game|late)[ \t]+([^ \t]+)[ \t]*$" matched "${line}")
  if(NOT matched)
    message(FATAL_ERROR "${HOOKFIN_WEB_SITE_LIST}: cannot read the line '${line}'")
  endif()
  string(TOUPPER "${CMAKE_MATCH_2}" kind)
  list(APPEND HOOKFIN_WEB_SITE_FILES "${CMAKE_MATCH_1}")
  list(APPEND HOOKFIN_WEB_${kind}_FILES "${CMAKE_MATCH_1}")
  set(HOOKFIN_WEB_SOURCE_${CMAKE_MATCH_1} "${CMAKE_MATCH_3}")
endforeach()

# A source that is a folder is a script joined from parts
# (cmake/web_page_joined.cmake): the files its parts.txt lists, in order.
# hookfin_web_parts(<folder> <var>) sets <var> to their names.
function(hookfin_web_parts folder var)
  if(NOT EXISTS "${folder}/parts.txt")
    message(FATAL_ERROR "${folder}: no parts.txt to say which parts make the script")
  endif()
  file(STRINGS "${folder}/parts.txt" names REGEX "^[^#]")
  foreach(part ${names})
    if(NOT EXISTS "${folder}/${part}")
      message(FATAL_ERROR "${folder}/parts.txt names '${part}', which is not there")
    endif()
  endforeach()
  set(${var} ${names} PARENT_SCOPE)
endfunction()

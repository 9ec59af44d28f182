# Joins the parts of a script of the page, each of one job, into the one
# file the page loads (one request, as before the split: the page's first
# picture waits on no more downloads). PARTS is a folder whose parts.txt
# lists its files in order; they are joined inside one strict function, so
# a part may use what the parts above it declare, and nothing leaks into
# the page's global scope.
#   cmake -DPARTS=<folder> -DOUT=<file> -P cmake/web_page_joined.cmake
foreach(var PARTS OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "web_page_joined: ${var} is not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/web_site_files.cmake)
hookfin_web_parts("${PARTS}" parts)
get_filename_component(name "${OUT}" NAME)
set(text "// ${name}: the page's script, joined by the build from these parts of\n")
string(APPEND text "// the page's source (web/page/parts.txt), one job each.\n(function () {\n'use strict';\n")
foreach(part ${parts})
  file(READ "${PARTS}/${part}" body)
  string(APPEND text "\n// -- ${part}\n${body}")
endforeach()
string(APPEND text "})();\n")
file(WRITE "${OUT}" "${text}")

# Run after emcc links hookfin.js: emscripten's file packager writes into it
# the data file's path as the link named it (as the package's name and in
# the names of its load steps; cmake/web_page.cmake links under the bare
# name, since the closure compiler's line breaks follow that path's length)
# and a random package id (used only by a preload cache, which the page does
# not use). Both become facts of the build's content, so every build of one
# commit writes the same hookfin.js: the name is the file's own name, the id
# is made from the data's digest.
#   cmake -DSITE=<site folder> -P cmake/web_loader_fixed.cmake
file(READ "${SITE}/hookfin.js" text)
string(REPLACE "${SITE}/hookfin.data" "hookfin.data" text "${text}")
file(SHA256 "${SITE}/hookfin.data" digest)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id "${digest}")
# (The closure compiler writes the key without its quotes, and may break
# its line after it.)
string(REGEX REPLACE "(\"?package_uuid\"?):([ \t\r\n]*)\"[0-9a-f-]+\"" "\\1:\\2\"${id}\"" text "${text}")
string(FIND "${text}" "\"${id}\"" found)
if(found EQUAL -1)
  message(FATAL_ERROR "${SITE}/hookfin.js: no package id found to fix")
endif()
file(WRITE "${SITE}/hookfin.js" "${text}")

# Writes the browser page's index.html and service worker (sw.js) into the
# site folder from their sources in web/, with this build's facts: the size
# and SHA-256 digest of each game file (the page checks its downloads
# against them) and the site's version, a digest of every file of the site,
# under which the page asks for its files and the service worker keeps them.
#   cmake -DSITE=<site folder> -DSOURCE=<source tree> -P cmake/web_site_stamp.cmake
foreach(var SITE SOURCE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "web_site_stamp: ${var} is not set")
  endif()
endforeach()

set(game_files hookfin.js hookfin.wasm hookfin.data)
set(versioned_files page.css page.js)
set(plain_files manifest.webmanifest icons/hookfin-32.png icons/hookfin-192.png icons/hookfin-512.png)

set(everything "")
foreach(file ${game_files} ${versioned_files} ${plain_files})
  if(NOT EXISTS "${SITE}/${file}")
    message(FATAL_ERROR "web_site_stamp: ${SITE}/${file} is missing")
  endif()
  file(SHA256 "${SITE}/${file}" digest_${file})
  string(APPEND everything "${file} ${digest_${file}}\n")
endforeach()
foreach(template index.html sw.js)
  file(SHA256 "${SOURCE}/web/${template}" digest)
  string(APPEND everything "${template} ${digest}\n")
endforeach()
string(SHA256 version "${everything}")
string(SUBSTRING "${version}" 0 16 version)

set(page_files "")
set(worker_files "[\"index.html\", \"\"]")
foreach(file ${game_files})
  file(SIZE "${SITE}/${file}" size)
  list(APPEND page_files "{\"name\": \"${file}\", \"size\": ${size}, \"sha256\": \"${digest_${file}}\"}")
endforeach()
foreach(file ${versioned_files} ${game_files})
  string(APPEND worker_files ",\n  [\"${file}?v=${version}\", \"${digest_${file}}\"]")
endforeach()
foreach(file ${plain_files})
  string(APPEND worker_files ",\n  [\"${file}\", \"${digest_${file}}\"]")
endforeach()
list(JOIN page_files ", " page_files)

file(READ "${SOURCE}/web/index.html" page)
string(REPLACE "@HOOKFIN_SITE_VERSION@" "${version}" page "${page}")
string(REPLACE "@HOOKFIN_GAME_FILES@" "{\"version\": \"${version}\", \"files\": [${page_files}]}" page "${page}")
file(WRITE "${SITE}/index.html" "${page}")

file(READ "${SOURCE}/web/sw.js" worker)
string(REPLACE "@HOOKFIN_SITE_VERSION@" "${version}" worker "${worker}")
string(REPLACE "@HOOKFIN_SITE_FILES@" "[\n  ${worker_files}\n]" worker "${worker}")
file(WRITE "${SITE}/sw.js" "${worker}")

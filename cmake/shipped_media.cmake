# The media files by where they go, from the media manifest
# (packaging/media-manifest.txt, which says what each place is), in its
# order, relative to media/: HOOKFIN_SHIPPED_MEDIA (the game's data folder),
# HOOKFIN_PAGE_MEDIA (the page's data file) and HOOKFIN_THEME_ICONS (the
# desktop's icon theme). Read by the install rules and the browser's build;
# scripts/windows reads the same manifest through scripts/media-files.
set(hookfin_media_manifest "${PROJECT_SOURCE_DIR}/packaging/media-manifest.txt")
file(STRINGS "${hookfin_media_manifest}" hookfin_manifest_lines REGEX "^[ \t]*[^# \t]")
set(HOOKFIN_SHIPPED_MEDIA "")
set(HOOKFIN_PAGE_MEDIA "")
set(HOOKFIN_THEME_ICONS "")
foreach(line IN LISTS hookfin_manifest_lines)
  string(REGEX MATCHALL "[^ \t]+" fields "${line}")
  list(LENGTH fields count)
  if(NOT count EQUAL 4)
    message(FATAL_ERROR "${hookfin_media_manifest}: expected 4 columns, found ${count}: ${line}")
  endif()
  list(GET fields 0 path)
  list(GET fields 3 places)
  string(REPLACE "," ";" places "${places}")
  if("game" IN_LIST places)
    list(APPEND HOOKFIN_SHIPPED_MEDIA "${path}")
  endif()
  if("page" IN_LIST places)
    list(APPEND HOOKFIN_PAGE_MEDIA "${path}")
  endif()
  if("theme" IN_LIST places)
    list(APPEND HOOKFIN_THEME_ICONS "${path}")
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${hookfin_media_manifest}")

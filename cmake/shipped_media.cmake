# The one list of the files of media/ that the game ships with
# (packaging/shipped-media.txt, one path a line relative to media/, # for
# comments): HOOKFIN_SHIPPED_MEDIA. Read by the install rules and by the
# browser's data file; scripts/windows reads the same file for the zip.
file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/shipped-media.txt" HOOKFIN_SHIPPED_MEDIA REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/packaging/shipped-media.txt")

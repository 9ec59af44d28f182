# The page's pictures: each PNG of the media packed again, losslessly, with
# zopflipng (its strongest search, a palette where the colours fit one), so
# the page decodes the very same pixels (tests/media's page_pictures_test
# holds them to it) from about half the bytes. The committed files stay as
# the media generator writes them, for the desktop builds.
#   hookfin_page_picture(<png file> <packed png file>)
find_program(HOOKFIN_ZOPFLIPNG zopflipng)
if(NOT HOOKFIN_ZOPFLIPNG)
  message(FATAL_ERROR "zopflipng is missing: the page's pictures are packed with it (scripts/packages.sh installs zopfli)")
endif()

function(hookfin_page_picture png packed)
  get_filename_component(folder "${packed}" DIRECTORY)
  add_custom_command(OUTPUT "${packed}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND ${HOOKFIN_ZOPFLIPNG} -y -m "${png}" "${packed}"
    DEPENDS "${png}" "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    VERBATIM)
endfunction()

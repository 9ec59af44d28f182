# The page's pictures: each PNG of the media written again as a BMP file of
# the very same pixels by tools/pictures/make_bitmap, with the machine's own
# SDL2_image, the decoder the desktop game reads them with. The page reads
# them with SDL's own bitmap reader, so it carries no PNG decoder
# (src/platform/picture_files.h); tests/media's page_pictures_test holds
# each copy to its file's pixels. The committed files stay as the media
# generator writes them, for the desktop builds.
#   hookfin_page_picture(<png file> <bmp file>)
include(${CMAKE_CURRENT_LIST_DIR}/host_tools.cmake)
hookfin_host_tool(hookfin_bitmap_tool make_bitmap ${PROJECT_SOURCE_DIR}/tools/pictures/make_bitmap.cpp
  MODULES sdl2 SDL2_image TARGETS SDL2::SDL2 SDL2_image::SDL2_image)

function(hookfin_page_picture png bitmap)
  get_filename_component(folder "${bitmap}" DIRECTORY)
  add_custom_command(OUTPUT "${bitmap}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND ${hookfin_bitmap_tool} "${png}" "${bitmap}"
    DEPENDS "${png}" ${hookfin_bitmap_tool} "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    VERBATIM)
endfunction()

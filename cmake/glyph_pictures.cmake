# The glyph pictures of the game's texts (src/platform/glyph_text.h), made
# from the committed font by tools/glyphs/make_glyphs with the machine's
# own SDL2_ttf, the renderer the desktop game draws its texts with:
#   hookfin_glyph_pictures(<out.cpp>)
# The tool is built as cmake/host_tools.cmake builds this machine's tools.
set(hookfin_glyph_sources
  ${PROJECT_SOURCE_DIR}/tools/glyphs/make_glyphs.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/glyph_text.h
  ${PROJECT_SOURCE_DIR}/src/view/layout.h)
set(hookfin_glyph_font ${PROJECT_SOURCE_DIR}/media/04B_19.ttf)

include(${CMAKE_CURRENT_LIST_DIR}/host_tools.cmake)
hookfin_host_tool(hookfin_glyph_tool make_glyphs ${PROJECT_SOURCE_DIR}/tools/glyphs/make_glyphs.cpp
  MODULES SDL2_ttf TARGETS SDL2::SDL2 SDL2_ttf::SDL2_ttf DEPENDS ${hookfin_glyph_sources})

function(hookfin_glyph_pictures out)
  get_filename_component(folder "${out}" DIRECTORY)
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND ${hookfin_glyph_tool} ${hookfin_glyph_font} "${out}"
    DEPENDS ${hookfin_glyph_tool} ${hookfin_glyph_font}
    VERBATIM)
endfunction()

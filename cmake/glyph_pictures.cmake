# The glyph pictures of the game's texts (src/platform/glyph_text.h), made
# from the committed font by tools/glyphs/make_glyphs with the machine's
# own SDL2_ttf, the renderer the desktop game draws its texts with:
#   hookfin_glyph_pictures(<out.cpp>)
# A desktop build builds the tool as one of its targets; a page build
# (emscripten) compiles it with the machine's own C++ compiler against
# Debian's SDL2_ttf (libsdl2-ttf-dev).
set(hookfin_glyph_sources
  ${PROJECT_SOURCE_DIR}/tools/glyphs/make_glyphs.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/glyph_text.h
  ${PROJECT_SOURCE_DIR}/src/view/layout.h)
set(hookfin_glyph_font ${PROJECT_SOURCE_DIR}/media/04B_19.ttf)

if(EMSCRIPTEN)
  find_program(HOOKFIN_HOST_CXX NAMES c++ g++ PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_program(HOOKFIN_HOST_PKG_CONFIG pkg-config PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  # emcmake points pkg-config at emscripten's own folders: the tool wants
  # the machine's.
  execute_process(
    COMMAND env -u PKG_CONFIG_PATH -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_SYSROOT_DIR
            ${HOOKFIN_HOST_PKG_CONFIG} --cflags --libs SDL2_ttf
    OUTPUT_VARIABLE hookfin_host_ttf_flags OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "The page's glyph pictures are made with the machine's SDL2_ttf: install libsdl2-ttf-dev")
  endif()
  separate_arguments(hookfin_host_ttf_flags UNIX_COMMAND "${hookfin_host_ttf_flags}")
  set(hookfin_glyph_tool ${CMAKE_BINARY_DIR}/glyphs/make_glyphs)
  add_custom_command(OUTPUT ${hookfin_glyph_tool}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/glyphs
    COMMAND ${HOOKFIN_HOST_CXX} -std=c++17 -O1 -I${PROJECT_SOURCE_DIR}/src
            ${PROJECT_SOURCE_DIR}/tools/glyphs/make_glyphs.cpp -o ${hookfin_glyph_tool} ${hookfin_host_ttf_flags}
    DEPENDS ${hookfin_glyph_sources}
    VERBATIM)
else()
  add_executable(make_glyphs ${PROJECT_SOURCE_DIR}/tools/glyphs/make_glyphs.cpp)
  target_include_directories(make_glyphs PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(make_glyphs PRIVATE SDL2::SDL2 SDL2_ttf::SDL2_ttf)
  set(hookfin_glyph_tool make_glyphs)
endif()

function(hookfin_glyph_pictures out)
  get_filename_component(folder "${out}" DIRECTORY)
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND ${hookfin_glyph_tool} ${hookfin_glyph_font} "${out}"
    DEPENDS ${hookfin_glyph_tool} ${hookfin_glyph_font}
    VERBATIM)
endfunction()

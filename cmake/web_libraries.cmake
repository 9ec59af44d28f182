# The browser build's SDL2 family: static WebAssembly libraries that
# scripts/web builds into HOOKFIN_WEB_PREFIX. They stand in under the same
# target names the desktop build gets from the system's packages, so the
# game's own targets link the same way on both.
set(HOOKFIN_WEB_PREFIX "" CACHE PATH "Prefix of the SDL2 family built for WebAssembly")
if(NOT EXISTS "${HOOKFIN_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No SDL2 for WebAssembly under HOOKFIN_WEB_PREFIX='${HOOKFIN_WEB_PREFIX}': build with scripts/web")
endif()

function(hookfin_web_library target file)
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${HOOKFIN_WEB_PREFIX}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${HOOKFIN_WEB_PREFIX}/include/SDL2;${HOOKFIN_WEB_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
hookfin_web_library(SDL2::SDL2 libSDL2.a)
hookfin_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
hookfin_web_library(PkgConfig::SDL2_GFX libSDL2_gfx.a SDL2::SDL2)

# Start-up failures are thrown as exceptions and caught in main. Copies and
# fills are single WebAssembly instructions (-mbulk-memory), as in the
# libraries (scripts/sdl2-family/web.sh), instead of calls out to
# JavaScript for every block of 512 bytes or more.
add_compile_options(-fexceptions -mbulk-memory)
# Optimised with the libraries as one program at the link: they are built
# with -flto too (scripts/sdl2-family/web.sh).
add_compile_options(-flto)
add_link_options(-flto)
# The page's code, the game's like the libraries', is built for size: it
# crosses a phone's link before the first picture. bench/web_weight.sh
# builds the page with each of these changed and weighs what each saves.
set(HOOKFIN_WEB_OPTIMIZE "-Oz" CACHE STRING "Optimisation level of the page's game code and link")
set(HOOKFIN_WEB_MALLOC "emmalloc" CACHE STRING "The page's memory allocator (emcc -sMALLOC)")
option(HOOKFIN_WEB_CLOSURE "Minify the page's game script with the closure compiler" ON)
set(CMAKE_CXX_FLAGS_RELEASE "${HOOKFIN_WEB_OPTIMIZE} -DNDEBUG")

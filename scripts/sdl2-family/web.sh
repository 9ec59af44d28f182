# The SDL2 family for WebAssembly, built from Debian's orig tarballs (fetched
# by fetch.sh beside this file) with emcc. Sourced by scripts/web; this
# file's text is part of the cache key, so any change of a flag or a file
# list here rebuilds the libraries. windows.sh beside it is the same family's
# recipe for Windows.
#
# No configure step runs: SDL2 ships a configuration header for emscripten,
# and each satellite library is compiled from the few files the game needs
# (SDL2_mixer: its mixing and SDL's WAV reader, no music decoders; SDL2_gfx:
# rotozoom). The page needs no SDL2_image: it reads its pictures as bitmaps
# with SDL's own reader (src/platform/picture_files.h), and its sounds come
# to the game as WAV files the browser decoded (web/page). Configure checks
# under emcc cost more than a second each, several minutes for SDL2 alone.

# -mbulk-memory: memcpy and memset become single WebAssembly instructions;
# without it every copy of 512 bytes or more (each row of a full-width blit)
# is a call out to JavaScript, the largest single cost of a frame on a slow
# phone (traced with bench/web_trace.js).
# -flto: the libraries are kept as LLVM's own code and optimised together
# with the game's at its link (cmake/web_libraries.cmake), which drops and
# folds what no caller of the game's needs.
WEB_DEPS_CFLAGS=(-Oz -DNDEBUG -w -mbulk-memory -flto)

# Compiles every source given on stdin into objects under $1, two at a time,
# then archives them into the library $2. Remaining args are compile flags.
web_deps_compile() {
  local objects=$1 library=$2
  shift 2
  mkdir -p "$objects"
  # Each path reaches the compiler as an argument of its own, never as shell
  # text: a folder named with a space or a "$" stays a name. Object names
  # keep the source's path so that same-named files never clash.
  xargs -d '\n' -P2 -I{} sh -c 'objects=$1 src=$2; shift 2
    exec emcc "$@" -c "$src" -o "$objects/$(printf %s "$src" | tr / _).o"' \
    sh "$objects" {} "${WEB_DEPS_CFLAGS[@]}" "$@"
  rm -f "$library"
  emar rcs "$library" "$objects"/*.o
}

# SDL2: the emscripten configuration header, without OpenGL and without
# SDL's renderer (the game draws into the window surface, presented with a
# 2D canvas), without the disk audio driver, and with SDL's own text
# conversion instead of the C library's iconv, whose tables for East Asian
# encodings were most of the page's WebAssembly data (about 200 KB
# gzipped). Joysticks and game controllers stay.
#
# Of SDL's blitters, the page keeps the ones its pictures take: 32-bit
# pixels onto the 32-bit window surface, copied, keyed or blended, and run-
# length encoded. Left out (bench/README.md weighs them): blits from 1- and
# 8-bit pictures (the PNG decoder gives 8-bit pixels only for greyscale
# files, and the game's pictures are colour), those onto 16-bit RGB565
# surfaces, the generated blitters for tinted or scaled blits (the page
# neither tints nor scales through SDL: it fits its canvas itself) and YUV.
# An 8-bit picture would fail to load ("Blit combination not supported");
# a tinted or scaled blit would fall to SDL's generic blitter, which
# rounds differently: the page's picture tests would see it.
#   Nor does the page keep the blitters between 32-bit formats that neither
# blend nor key (SDL_HAVE_BLIT_N): the game converts each picture to the
# canvas's format once, at start-up, and draws it copied (same format),
# blended or run-length encoded every frame. Those conversions fall to the
# generic blitter, which copies 8-bit channels exactly.
#   SDL's text formatting and number reading are its own rather than the C
# library's (HAVE_VSNPRINTF and friends): the C library's bring long-double
# arithmetic for floating-point formats that SDL's own does without.
web_deps_sdl2() {
  local src=$1 prefix=$2 work=$3
  mkdir -p "$prefix/include/SDL2" "$prefix/lib"
  cp "$src"/include/*.h "$prefix/include/SDL2/"
  cat >"$prefix/include/SDL2/SDL_config.h" <<'EOF'
#ifndef SDL_config_h_
#define SDL_config_h_
#include "SDL_platform.h"
#include "SDL_config_emscripten.h"
#undef SDL_VIDEO_RENDER_OGL_ES2
#undef SDL_VIDEO_OPENGL_ES2
#undef SDL_VIDEO_OPENGL_EGL
#define SDL_RENDER_DISABLED 1
#undef SDL_AUDIO_DRIVER_DISK
#undef HAVE_ICONV
#undef HAVE_ICONV_H
#define SDL_HAVE_BLIT_0 0
#define SDL_HAVE_BLIT_1 0
#define SDL_HAVE_BLIT_N_RGB565 0
#define SDL_HAVE_BLIT_AUTO 0
#define SDL_HAVE_YUV 0
#define SDL_HAVE_BLIT_N 0
#undef HAVE_STRTOD
#undef HAVE_ATOF
#undef HAVE_SSCANF
#undef HAVE_VSSCANF
#undef HAVE_VSNPRINTF
#endif
EOF
  local dirs=(
    . atomic audio audio/dummy audio/emscripten cpuinfo dynapi events file
    filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten
    loadso/dlopen locale locale/emscripten misc misc/emscripten power
    power/emscripten render render/software sensor sensor/dummy stdlib thread
    thread/generic timer timer/unix video video/emscripten libm
  )
  local d
  for d in "${dirs[@]}"; do ls "$src/src/$d"/*.c; done |
    web_deps_compile "$work/sdl2" "$prefix/lib/libSDL2.a" \
      -I"$prefix/include/SDL2" -I"$src/src" -DUSING_GENERATED_CONFIG_H
}

web_deps_sdl2_mixer() {
  local src=$1 prefix=$2 work=$3
  ls "$src"/src/*.c "$src"/src/codecs/*.c |
    web_deps_compile "$work/sdl2_mixer" "$prefix/lib/libSDL2_mixer.a" \
      -I"$prefix/include/SDL2" -I"$src/include" -I"$src/src" -I"$src/src/codecs"
  cp "$src/include/SDL_mixer.h" "$prefix/include/SDL2/"
}

web_deps_sdl2_gfx() {
  local src=$1 prefix=$2 work=$3
  echo "$src/SDL2_rotozoom.c" |
    web_deps_compile "$work/sdl2_gfx" "$prefix/lib/libSDL2_gfx.a" -I"$prefix/include/SDL2"
  cp "$src/SDL2_rotozoom.h" "$prefix/include/SDL2/"
}

# Each orig tarball the page needs, in build order, and the function that
# builds it. SDL2_ttf and FreeType are not among them: the page draws its
# texts from glyph pictures made at build time (cmake/glyph_pictures.cmake).
WEB_DEPS_TARBALLS=('libsdl2_*' 'libsdl2-mixer_*' 'libsdl2-gfx_*')
WEB_DEPS_BUILDERS=(web_deps_sdl2 web_deps_sdl2_mixer web_deps_sdl2_gfx)

# Builds every library into $2 from the checked tarballs in the folder $1,
# working in $3.
web_deps_build_all() {
  local tarballs=$1 prefix=$2 work=$3
  local i tarball top
  for i in "${!WEB_DEPS_TARBALLS[@]}"; do
    tarball=$(compgen -G "$tarballs/${WEB_DEPS_TARBALLS[$i]}.orig.tar.*" | head -n1)
    [ -n "$tarball" ] || { echo "no ${WEB_DEPS_TARBALLS[$i]} tarball in $tarballs" >&2; return 1; }
    mkdir -p "$work/source-$i"
    tar xf "$tarball" -C "$work/source-$i"
    echo "-- ${WEB_DEPS_BUILDERS[$i]} ($(basename "$tarball"))"
    top=("$work/source-$i"/*)
    "${WEB_DEPS_BUILDERS[$i]}" "${top[0]}" "$prefix" "$work/objects"
  done
}

#!/usr/bin/env bash
# The SDL2 family for Windows: builds it for x86_64-w64-mingw32 from the
# upstream tarballs of Debian's source packages (fetched and checked by
# fetch.sh beside this file) and installs it for PREFIX, under the staging
# root ROOT (as make's DESTDIR: the files land in ROOT/PREFIX, and its CMake
# and pkg-config files name PREFIX, where the folder is then moved):
#   SDL2 (DLL), FreeType (static, no optional libraries), SDL2_ttf (DLL),
#   SDL2_image (DLL, PNG only, decoded by its built-in stb_image),
#   SDL2_mixer (DLL, WAV only), SDL2_gfx (DLL from its four C files, with a
#   pkg-config file written here since it has no CMake build).
#
#   windows.sh TARBALL_DIR ROOT PREFIX WORK_DIR
# Run by scripts/windows through scripts/cache-folder.sh, keyed on this
# file's contents. web.sh beside it is the same family's recipe for the
# browser.
set -euo pipefail
shopt -s inherit_errexit
tarballs=$1 root=$2 prefix=$3 work=$4
# Where the files are written until the folder is moved to PREFIX.
dest=$root$prefix
here=$(cd "$(dirname "$0")" && pwd)
toolchain=$here/../../packaging/windows/toolchain-mingw-w64-x86_64.cmake
jobs=$(nproc)
mkdir -p "$work" "$dest"
# The same DLLs from every build of the cache: no build or staging folder in
# them (file names in assertions and debug information) and no link time.
reproducible_cflags=("-ffile-prefix-map=$work=." "-ffile-prefix-map=$root=")
reproducible_ldflags=-Wl,--no-insert-timestamp

unpack() {  # unpack TARBALL_GLOB → prints the one folder the tarball holds
  local tarball
  tarball=$(compgen -G "$tarballs/$1" | head -n1)
  [ -n "$tarball" ] || { echo "no tarball $1 in $tarballs" >&2; return 1; }
  local into
  into=$work/src/$(basename "$tarball")
  rm -rf "$into"
  mkdir -p "$into"
  tar xf "$tarball" -C "$into"
  local top=("$into"/*)
  echo "${top[0]}"
}

cmake_build() {  # cmake_build SOURCE_DIR NAME [CMAKE ARGS...]
  local src=$1 name=$2
  shift 2
  local started=$SECONDS
  # The flags reach the compiler through a shell: each quoted, for folders
  # with spaces.
  local flags
  flags=$(printf '"%s" ' "${reproducible_cflags[@]}")
  echo "== $name =="
  cmake -S "$src" -B "$work/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$dest" -DCMAKE_FIND_ROOT_PATH="$dest" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$reproducible_ldflags" "$@" >"$work/$name.configure.log" 2>&1 \
    || { tail -n 40 "$work/$name.configure.log"; return 1; }
  cmake --build "$work/build-$name" -j"$jobs" >"$work/$name.build.log" 2>&1 \
    || { tail -n 40 "$work/$name.build.log"; return 1; }
  DESTDIR=$root cmake --install "$work/build-$name" >"$work/$name.install.log" 2>&1
  echo "   $name: $((SECONDS - started)) s"
}

# Each library's licence goes beside it, for the zip.
mkdir -p "$dest/licenses"
keep_licence() { cp "$1" "$dest/licenses/$2.txt"; }

src=$(unpack 'libsdl2_*.orig.tar.*')
keep_licence "$src/LICENSE.txt" SDL2
cmake_build "$src" sdl2 \
  -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF

src=$(unpack 'freetype_*.orig.tar.*')
keep_licence "$src/docs/FTL.TXT" FreeType
cmake_build "$src" freetype \
  -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

src=$(unpack 'libsdl2-ttf_*.orig.tar.*')
keep_licence "$src/LICENSE.txt" SDL2_ttf
cmake_build "$src" sdl2_ttf \
  -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

# stb_image decodes PNG inside the DLL: no libpng or zlib to ship. Vendored
# mode keeps the installed CMake files from asking for libpng.
image_formats_off=()
for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
  image_formats_off+=("-DSDL2IMAGE_$format=OFF")
done
src=$(unpack 'libsdl2-image_*.orig.tar.*')
keep_licence "$src/LICENSE.txt" SDL2_image
cmake_build "$src" sdl2_image \
  -DBUILD_SHARED_LIBS=ON -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_SAMPLES=OFF "${image_formats_off[@]}"

# The game's sounds are WAV files, which the mixer reads by itself.
src=$(unpack 'libsdl2-mixer_*.orig.tar.*')
keep_licence "$src/LICENSE.txt" SDL2_mixer
cmake_build "$src" sdl2_mixer \
  -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

echo "== sdl2_gfx =="
gfx=$(unpack 'libsdl2-gfx_*.orig.tar.*')
keep_licence "$gfx/COPYING" SDL2_gfx
x86_64-w64-mingw32-gcc-posix -O2 -shared "${reproducible_cflags[@]}" "$reproducible_ldflags" \
  -I"$dest/include/SDL2" -o "$dest/bin/SDL2_gfx.dll" \
  "$gfx"/SDL2_framerate.c "$gfx"/SDL2_gfxPrimitives.c "$gfx"/SDL2_imageFilter.c "$gfx"/SDL2_rotozoom.c \
  -Wl,--out-implib,"$dest/lib/libSDL2_gfx.dll.a" -L"$dest/lib" -lSDL2
cp "$gfx"/SDL2_framerate.h "$gfx"/SDL2_gfxPrimitives.h "$gfx"/SDL2_imageFilter.h "$gfx"/SDL2_rotozoom.h \
  "$dest/include/SDL2/"
version=$(basename "$gfx" | sed 's/^SDL2_gfx-//')
cat >"$dest/lib/pkgconfig/SDL2_gfx.pc" <<PC
prefix=$prefix
exec_prefix=\${prefix}
libdir=\${exec_prefix}/lib
includedir=\${prefix}/include

Name: SDL2_gfx
Description: drawing primitives, rotozoom and framerate control for SDL2
Version: $version
Requires: sdl2 >= 2.0.0
Libs: -L\${libdir} -lSDL2_gfx
Cflags: -I\${includedir}/SDL2
PC
echo "SDL2 family built for $prefix"

#!/usr/bin/env bash
# The SDL2 family for the portable Linux archives: builds it for ARCH (amd64
# or arm64) from the upstream tarballs of Debian's source packages (fetched
# and checked by fetch.sh beside this file) and installs it for PREFIX,
# under the staging root ROOT (as make's DESTDIR: the files land in
# ROOT/PREFIX, and its CMake and pkg-config files name PREFIX):
#   SDL2, SDL2_image (PNG through its built-in stb_image), SDL2_mixer (WAV),
#   SDL2_ttf over a static FreeType without its optional libraries, and
#   SDL2_gfx from its four C files: shared libraries that find each other
#   through an $ORIGIN run path.
# SDL loads X11, Wayland, EGL, KMSDRM, PulseAudio, ALSA, D-Bus and udev with
# dlopen when it starts, so a system without one of them still runs the
# game; only the C library is linked. SDL's own PipeWire back end needs
# PipeWire 0.3.20's headers and Debian 11 has 0.3.19: a PipeWire system is
# reached through its PulseAudio service (pipewire-pulse), as every
# distribution that ships PipeWire sets it up.
#
#   linux.sh ARCH TARBALL_DIR ROOT PREFIX WORK_DIR
# Run by scripts/portable inside the Debian 11 build root
# (packaging/portable/debian11.sh), keyed on this file's contents; GCC 10 and
# glibc 2.31 there are what every file asks for at most. windows.sh and
# web.sh beside it are the same family's recipes for Windows and the browser.
set -euo pipefail
shopt -s inherit_errexit
arch=$1 tarballs=$2 root=$3 prefix=$4 work=$5
dest=$root$prefix
case $arch in
  amd64) triple=x86_64-linux-gnu ;;
  arm64) triple=aarch64-linux-gnu ;;
  *) echo "linux.sh: no recipe for $arch" >&2; exit 2 ;;
esac
jobs=$(nproc)
[ "$jobs" -le 2 ] || jobs=2
mkdir -p "$work" "$dest"
# The same libraries from every build of the cache: no build folder in them
# (Release has no debug information, so the staging folder's headers leave
# no name behind). The flags stay the same from run to run, so a build
# folder kept from a failed run goes on where it stopped. Each library is
# linked with its final run path, $ORIGIN, from the start: CMake's rewrite
# of a build-tree run path at install leaves that path's length behind as
# zeros in the library's string table, so the bytes would follow the
# folder the build ran in.
reproducible_cflags=("-ffile-prefix-map=$work=.")

# The compilers and the target's pkg-config files, native or cross.
cat >"$work/toolchain.cmake" <<CMAKE
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${triple%%-*})
set(CMAKE_LIBRARY_ARCHITECTURE $triple)
set(CMAKE_C_COMPILER /usr/bin/$triple-gcc-10)
set(CMAKE_CXX_COMPILER /usr/bin/$triple-g++-10)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/$triple/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
CMAKE
export PKG_CONFIG_LIBDIR=/usr/lib/$triple/pkgconfig:/usr/share/pkgconfig PKG_CONFIG_PATH=

# WORK_DIR may be kept from a failed run: a tarball unpacked there whole is
# used again, and each library's build folder then rebuilds only what is
# missing.
unpack() {  # unpack TARBALL_GLOB → prints the one folder the tarball holds
  local tarball
  tarball=$(compgen -G "$tarballs/$1" | head -n1)
  [ -n "$tarball" ] || { echo "no tarball $1 in $tarballs" >&2; return 1; }
  local into
  into=$work/src/$(basename "$tarball")
  if [ ! -f "$into.unpacked" ]; then
    rm -rf "$into"
    mkdir -p "$into"
    tar xf "$tarball" -C "$into"
    touch "$into.unpacked"
  fi
  local top=("$into"/*)
  echo "${top[0]}"
}

cmake_build() {  # cmake_build SOURCE_DIR NAME [CMAKE ARGS...]
  local src=$1 name=$2
  shift 2
  local started=$SECONDS flags
  flags=$(printf '"%s" ' "${reproducible_cflags[@]}")
  echo "== $name ($arch) =="
  # The libraries after SDL2 find their dependencies in this run's staging
  # folder: a build folder kept from a failed run looks them up afresh.
  [ "$name" = sdl2 ] || rm -f "$work/build-$name/CMakeCache.txt"
  cmake -S "$src" -B "$work/build-$name" -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_PREFIX_PATH="$dest" -DCMAKE_FIND_ROOT_PATH="$dest;/" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DCMAKE_INSTALL_RPATH="\$ORIGIN" -DCMAKE_BUILD_WITH_INSTALL_RPATH=ON "$@" >"$work/$name.configure.log" 2>&1 \
    || { tail -n 40 "$work/$name.configure.log"; return 1; }
  cmake --build "$work/build-$name" -j"$jobs" >"$work/$name.build.log" 2>&1 \
    || { tail -n 40 "$work/$name.build.log"; return 1; }
  # Everything, or only the components named in install_components.
  local component only
  for component in ${install_components:-all}; do
    only=()
    [ "$component" = all ] || only=(--component "$component")
    DESTDIR=$root cmake --install "$work/build-$name" "${only[@]}" \
      >>"$work/$name.install.log" 2>&1 || { tail -n 40 "$work/$name.install.log"; return 1; }
  done
  echo "   $name: $((SECONDS - started)) s"
}

mkdir -p "$dest/licenses"
keep_licence() { cp "$1" "$dest/licenses/$2.txt"; }


# Every back end SDL can load at run time is built, and loaded, not linked.
src=$(unpack 'libsdl2_*.orig.tar.*')
keep_licence "$src/LICENSE.txt" SDL2
cmake_build "$src" sdl2 \
  -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_RPATH=OFF \
  -DSDL_X11=ON -DSDL_X11_SHARED=ON -DSDL_WAYLAND=ON -DSDL_WAYLAND_SHARED=ON \
  -DSDL_KMSDRM=ON -DSDL_KMSDRM_SHARED=ON -DSDL_PULSEAUDIO=ON -DSDL_PULSEAUDIO_SHARED=ON \
  -DSDL_ALSA=ON -DSDL_ALSA_SHARED=ON \
  -DSDL_JACK=OFF -DSDL_SNDIO=OFF -DSDL_LIBSAMPLERATE=OFF -DSDL_HIDAPI_LIBUSB=OFF -DSDL_IBUS=OFF
grep -E '^ *(SDL_(X11|WAYLAND|KMSDRM|PULSEAUDIO|PIPEWIRE|ALSA)(_SHARED)?) *: *' "$work/sdl2.configure.log" || true
# What SDL links: the C library's parts and nothing that may be missing.
needed=$(objdump -p "$dest/lib/libSDL2-2.0.so.0" | sed -n 's/^ *NEEDED *//p' | tr '\n' ' ')
echo "   libSDL2 needs: $needed"
for lib in $needed; do
  case $lib in libc.so.* | libm.so.* | libdl.so.* | libpthread.so.* | librt.so.* | ld-linux*) ;;
    *) echo "libSDL2 links $lib, which a player's system may lack" >&2; exit 1 ;;
  esac
done

src=$(unpack 'freetype_*.orig.tar.*')
keep_licence "$src/docs/FTL.TXT" FreeType
cmake_build "$src" freetype \
  -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

src=$(unpack 'libsdl2-ttf_*.orig.tar.*')
keep_licence "$src/LICENSE.txt" SDL2_ttf
# SDL2_ttf's install writes its pkg-config file with file(COPY_FILE), which
# Debian 11's CMake (3.18) does not know: only the library and its headers
# and CMake files are installed (the game finds it through those).
install_components='library devel' cmake_build "$src" sdl2_ttf \
  -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

image_formats_off=()
for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
  image_formats_off+=("-DSDL2IMAGE_$format=OFF")
done
src=$(unpack 'libsdl2-image_*.orig.tar.*')
keep_licence "$src/LICENSE.txt" SDL2_image
cmake_build "$src" sdl2_image \
  -DBUILD_SHARED_LIBS=ON -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SAMPLES=OFF "${image_formats_off[@]}"

src=$(unpack 'libsdl2-mixer_*.orig.tar.*')
keep_licence "$src/LICENSE.txt" SDL2_mixer
cmake_build "$src" sdl2_mixer \
  -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

echo "== sdl2_gfx ($arch) =="
gfx=$(unpack 'libsdl2-gfx_*.orig.tar.*')
keep_licence "$gfx/COPYING" SDL2_gfx
# Debian's name for it, so the game asks for the same library everywhere.
"$triple-gcc-10" -O2 -fPIC -shared "${reproducible_cflags[@]}" -Wl,-soname,libSDL2_gfx-1.0.so.0 \
  -Wl,-rpath,'$ORIGIN' -I"$dest/include/SDL2" -o "$dest/lib/libSDL2_gfx-1.0.so.0" \
  "$gfx"/SDL2_framerate.c "$gfx"/SDL2_gfxPrimitives.c "$gfx"/SDL2_imageFilter.c "$gfx"/SDL2_rotozoom.c \
  -L"$dest/lib" -lSDL2
ln -sf libSDL2_gfx-1.0.so.0 "$dest/lib/libSDL2_gfx.so"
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
echo "SDL2 family built for $prefix ($arch)"

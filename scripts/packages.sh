# Debian 12 packages and the helper that installs only what is missing.
# Sourced by scripts/play and scripts/test.

HOOKFIN_BUILD_PACKAGES=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-gfx-dev
)
# The browser build (scripts/web; flac packs its sounds); node and npm come with them or from
# Debian when missing.
# The page's glyph pictures and bitmaps are made with the machine's own
# SDL2_ttf and SDL2_image (cmake/host_tools.cmake).
HOOKFIN_WEB_PACKAGES=(emscripten chromium zip flac g++ pkg-config libsdl2-ttf-dev libsdl2-image-dev)
HOOKFIN_TEST_PACKAGES=(
  googletest libgtest-dev libbenchmark-dev
  xvfb xdotool x11-apps imagemagick libx11-dev i3-wm openbox
  python3 python3-pil python3-fonttools
  valgrind desktop-file-utils appstream dpkg-dev file groff-base man-db lintian
  sway grim x11-xserver-utils webp diffoscope-minimal flac
)

ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  # One apt at a time: the platform builds may install side by side.
  "${sudo[@]}" flock /var/lock/hookfin-apt.lock apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" flock /var/lock/hookfin-apt.lock \
    apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
}

# Configures once, then builds incrementally.
build_preset() {
  local preset=$1
  [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset"
  cmake --build --preset "$preset" -j"$(nproc)"
}

# Fetches the upstream ("orig") tarballs of the SDL2 family from Debian's
# source packages into one download cache, checked against sources.sha256
# beside this file. Sourced by scripts/web and scripts/windows, which build
# the same tarballs for the browser and for Windows.
#
#   sdl2_family_sources CACHE    prints the folder of the checked tarballs
#
# The machine's apt set-up is left as it is: a private one lists the
# system's Debian entries as source entries, with lists and caches of its own.

SDL2_FAMILY_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SDL2_FAMILY_SUMS=$SDL2_FAMILY_DIR/sources.sha256
SDL2_FAMILY_PACKAGES=(libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf libsdl2-gfx)

sdl2_family_sources_ok() {
  (cd "$1" && sha256sum --quiet -c "$SDL2_FAMILY_SUMS") >/dev/null 2>&1
}

# The system's Debian entries, as source entries, into the folder $1.
sdl2_family_private_apt_sources() {
  local list
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)URIs:[^\n]*debian/ { sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); print }' "$list"
  done >"$1/debian-src.sources"
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    awk '$1 == "deb" && /debian/ { $1 = "deb-src"; print }' "$list"
  done >"$1/debian-src.list"
}

sdl2_family_sources() {
  local cache=$1
  local sources=$cache/sources
  mkdir -p "$sources"
  (
    # One fetch at a time, whichever build asks.
    flock 8
    sdl2_family_sources_ok "$sources" && exit 0
    echo "== fetching the SDL2 family's sources from Debian ==" >&2
    local apt
    apt=$(mktemp -d "$cache/apt.XXXXXX")
    mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/download"
    sdl2_family_private_apt_sources "$apt/parts"
    local options=(
      -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/parts"
      -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
      -o APT::Sandbox::User=root
    )
    apt-get "${options[@]}" -q update >"$apt/update.log" 2>&1 || { cat "$apt/update.log" >&2; rm -rf "$apt"; exit 1; }
    # Only the orig tarballs are needed and the sums decide; some Debian
    # parts of the source packages are not served, which apt reports.
    (cd "$apt/download" && apt-get "${options[@]}" -q source --download-only --tar-only \
      "${SDL2_FAMILY_PACKAGES[@]}" >"$apt/source.log" 2>&1) || true
    local name
    while read -r _ name; do
      [ -f "$apt/download/$name" ] && cp "$apt/download/$name" "$sources/"
    done <"$SDL2_FAMILY_SUMS"
    rm -rf "$apt"
    if ! sdl2_family_sources_ok "$sources"; then
      (cd "$sources" && sha256sum -c "$SDL2_FAMILY_SUMS") >&2 || true
      echo "the SDL2 family's tarballs do not match $SDL2_FAMILY_SUMS" >&2
      exit 1
    fi
  ) 8>"$cache/sources.lock" || return 1
  echo "$sources"
}

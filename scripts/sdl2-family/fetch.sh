# Fetches the upstream ("orig") tarballs of the SDL2 family from Debian's
# source packages into one download cache, checked against sources.sha256
# beside this file. Sourced by scripts/web and scripts/windows, which build
# the same tarballs for the browser and for Windows.
#
#   sdl2_family_sources CACHE    prints the folder of the checked tarballs
#
# The machine's apt set-up is left as it is: a private one lists the
# system's Debian entries as source entries, with lists and caches of its own.
# apt is asked for the very versions the sums are for (the version in each
# tarball's name, with whatever Debian revision the archive has of it), never
# for whatever it finds newest; when the archive has none of them, it says so.

SDL2_FAMILY_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SDL2_FAMILY_SUMS=$SDL2_FAMILY_DIR/sources.sha256

# The source packages and their upstream versions, from the tarballs' names
# in the sums (PACKAGE_VERSION.orig.tar.*), one "PACKAGE VERSION" a line.
sdl2_family_wanted() {
  sed -n 's/^[0-9a-f]*  *\([^_]*\)_\(.*\)\.orig\.tar\..*$/\1 \2/p' "$SDL2_FAMILY_SUMS"
}

# The upstream part of a Debian version: no epoch, no Debian revision.
sdl2_family_upstream() {
  local version=${1#*:}
  case $version in *-*) version=${version%-*} ;; esac
  printf '%s\n' "$version"
}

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
    # The private apt folder goes on every exit, a failure or Ctrl+C included.
    trap 'rm -rf "$apt"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/download"
    sdl2_family_private_apt_sources "$apt/parts"
    local options=(
      -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/parts"
      -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
      -o APT::Sandbox::User=root
    )
    apt-get "${options[@]}" -q update >"$apt/update.log" 2>&1 || { cat "$apt/update.log" >&2; exit 1; }
    local exact=() missing=() package wanted offered candidate version
    while read -r package wanted; do
      # Versions hold no spaces: one word each.
      offered=$(apt-cache "${options[@]}" showsrc --only-source "$package" 2>/dev/null | sed -n 's/^Version: //p' | sort -u)
      version=
      for candidate in $offered; do
        if [ "$(sdl2_family_upstream "$candidate")" = "$wanted" ]; then
          version=$candidate
          break
        fi
      done
      if [ -n "$version" ]; then
        exact+=("$package=$version")
      else
        missing+=("$package $wanted: the archive has $(echo ${offered:-none})")
      fi
    done < <(sdl2_family_wanted)
    if [ ${#missing[@]} -gt 0 ]; then
      echo "Debian's archive does not have the versions of the SDL2 family's sources that $SDL2_FAMILY_SUMS is for:" >&2
      printf '  %s\n' "${missing[@]}" >&2
      echo "Check the archive in /etc/apt, or update the sums (and the build recipes) for the versions it has." >&2
      exit 1
    fi
    # Only the orig tarballs are needed and the sums decide; some Debian
    # parts of the source packages are not served, which apt reports.
    (cd "$apt/download" && apt-get "${options[@]}" -q source --download-only --tar-only \
      "${exact[@]}" >"$apt/source.log" 2>&1) || true
    local name
    while read -r _ name; do
      [ -f "$apt/download/$name" ] && cp "$apt/download/$name" "$sources/"
    done <"$SDL2_FAMILY_SUMS"
    if ! sdl2_family_sources_ok "$sources"; then
      cat "$apt/source.log" >&2
      (cd "$sources" && sha256sum -c "$SDL2_FAMILY_SUMS") >&2 || true
      echo "the SDL2 family's tarballs (${exact[*]}) do not match $SDL2_FAMILY_SUMS: apt's output is above" >&2
      exit 1
    fi
  ) 8>"$cache/sources.lock" || return 1
  echo "$sources"
}

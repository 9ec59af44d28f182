#!/usr/bin/env bash
# The platform builds' shell helpers, with stand-ins for the compiler and
# for apt, in folders named as users name them:
#   build_scripts.sh paths_are_arguments   scripts/sdl2-family/web.sh
#   build_scripts.sh exact_versions        scripts/sdl2-family/fetch.sh
#   build_scripts.sh cache_folders         scripts/cache-folder.sh
set -euo pipefail
SOURCE_DIR=$(cd "$(dirname "$0")/../.." && pwd)
source "$SOURCE_DIR/tests/scripts/lib.sh"
make_scratch
# An injected command would run here.
cd "$SCRATCH"
# A name with a space, a command substitution, a printf directive and an
# ampersand: a folder name and nothing more.
NASTY='a b $(touch INJECTED) %s &c'
mkdir -p "$SCRATCH/bin"
export PATH=$SCRATCH/bin:$PATH

stand_in() {  # stand_in NAME < script
  cat >"$SCRATCH/bin/$1"
  chmod +x "$SCRATCH/bin/$1"
}

nothing_injected() {
  local found
  found=$(find "$SCRATCH" -name INJECTED)
  [ -z "$found" ] || fail "a folder's name ran as a command: $found"
}

# Every source is compiled and archived, whatever the folders are called.
paths_are_arguments() {
  stand_in emcc <<'EOF'
#!/bin/sh
source=; out=
while [ $# -gt 0 ]; do
  case $1 in -c) source=$2; shift ;; -o) out=$2; shift ;; esac
  shift
done
[ -f "$source" ] || { echo "emcc stand-in: no source '$source'" >&2; exit 1; }
printf '%s\n' "$source" >"$out"
EOF
  stand_in emar <<'EOF'
#!/bin/sh
shift; library=$1; shift
cat "$@" >"$library"
EOF
  source "$SOURCE_DIR/scripts/sdl2-family/web.sh"
  local top=$SCRATCH/$NASTY
  local src=$top/mixer-src work=$top/work prefix=$top/prefix
  mkdir -p "$src/src/codecs" "$src/include" "$prefix/lib" "$prefix/include/SDL2"
  local file
  for file in src/mixer.c src/music.c src/codecs/music_wav.c; do
    : >"$src/$file"
  done
  : >"$src/include/SDL_mixer.h"
  web_deps_sdl2_mixer "$src" "$prefix" "$work"
  nothing_injected
  local archived
  archived=$(wc -l <"$prefix/lib/libSDL2_mixer.a")
  [ "$archived" -eq 3 ] || fail "$archived of SDL2_mixer's 3 sources reached the library"
  grep -qxF "$src/src/codecs/music_wav.c" "$prefix/lib/libSDL2_mixer.a" || fail "a source's path was changed on its way to emcc"
  [ -f "$prefix/include/SDL2/SDL_mixer.h" ] || fail "SDL2_mixer's header was not installed"
}

# The archive as the stand-ins for apt show it: "PACKAGE VERSION" lines.
fake_apt() {
  stand_in apt-cache <<'EOF'
#!/bin/bash
package=${!#}
while read -r name version; do
  [ "$name" = "$package" ] && printf 'Package: %s\nVersion: %s\n\n' "$name" "$version"
done <"$FAKE_ARCHIVE"
exit 0
EOF
  stand_in apt-get <<'EOF'
#!/bin/bash
# Options come in pairs (-o NAME=VALUE); then the command.
while [ "$1" = -o ]; do shift 2; done
[ "$1" = -q ] && shift
case $1 in
  update) exit 0 ;;
  source)
    shift
    printf '%s\n' "$@" >>"$FAKE_APT_LOG"
    for wanted in "$@"; do
      case $wanted in -*) continue ;; esac
      package=${wanted%%=*} version=${wanted#*=}
      grep -qxF "$package $version" "$FAKE_ARCHIVE" || { echo "E: no $wanted" >&2; exit 100; }
      upstream=${version%-*}
      printf '%s %s\n' "$package" "$upstream" >"${package}_${upstream}.orig.tar.gz"
    done ;;
esac
EOF
}

# apt is asked for the versions the sums are for, whatever the archive has
# besides; an archive without them is named in a plain message. Either
# way the private apt folder is gone.
exact_versions() {
  fake_apt
  source "$SOURCE_DIR/scripts/sdl2-family/fetch.sh"
  export FAKE_ARCHIVE=$SCRATCH/archive FAKE_APT_LOG=$SCRATCH/apt.log
  SDL2_FAMILY_SUMS=$SCRATCH/sums
  (cd "$SCRATCH" && printf 'libsdl2 2.26.5+dfsg\n' >libsdl2_2.26.5+dfsg.orig.tar.gz &&
   printf 'freetype 2.12.1+dfsg\n' >freetype_2.12.1+dfsg.orig.tar.gz &&
   sha256sum libsdl2_2.26.5+dfsg.orig.tar.gz freetype_2.12.1+dfsg.orig.tar.gz >sums)

  # A newer SDL2 beside the one the sums are for, and FreeType only with a
  # security revision.
  printf '%s\n' 'libsdl2 2.30.0+dfsg-1' 'libsdl2 2.26.5+dfsg-1' 'freetype 2.12.1+dfsg-5+deb12u4' >"$FAKE_ARCHIVE"
  local cache=$SCRATCH/$NASTY/cache
  mkdir -p "$cache"
  local folder
  folder=$(sdl2_family_sources "$cache" 2>"$SCRATCH/err") || fail "the fetch failed: $(cat "$SCRATCH/err")"
  grep -qxF 'libsdl2=2.26.5+dfsg-1' "$FAKE_APT_LOG" || fail "apt was not asked for SDL2 2.26.5: $(cat "$FAKE_APT_LOG")"
  grep -qxF 'freetype=2.12.1+dfsg-5+deb12u4' "$FAKE_APT_LOG" || fail "apt was not asked for FreeType 2.12.1: $(cat "$FAKE_APT_LOG")"
  [ -f "$folder/libsdl2_2.26.5+dfsg.orig.tar.gz" ] || fail "the fetched tarballs are not in $folder"
  [ -z "$(compgen -G "$cache/apt.*")" ] || fail "the private apt folder was left behind"
  nothing_injected

  # Only newer versions: a plain message names the package, the version
  # wanted and what there is.
  rm -rf "$cache"
  mkdir -p "$cache"
  printf '%s\n' 'libsdl2 2.26.5+dfsg-1' 'freetype 2.13.2+dfsg-1' >"$FAKE_ARCHIVE"
  if sdl2_family_sources "$cache" >/dev/null 2>"$SCRATCH/err"; then fail "the fetch passed without FreeType 2.12.1"; fi
  grep -q 'freetype 2.12.1+dfsg: the archive has 2.13.2+dfsg-1' "$SCRATCH/err" ||
    fail "the message does not say which version is missing and what there is: $(cat "$SCRATCH/err")"
  [ -z "$(compgen -G "$cache/apt.*")" ] || fail "the private apt folder was left behind after a failure"
}

# A keyed folder is built aside and renamed into place whole; a failed or
# interrupted build leaves nothing; other keys go after 30 days unused.
cache_folders() {
  source "$SOURCE_DIR/scripts/cache-folder.sh"
  local cache=$SCRATCH/$NASTY/cache
  mkdir -p "$cache"
  local key=0123456789abcdef other=fedcba9876543210 recent=00000000000000aa
  builder() {  # builder ROOT FINAL WORK: a file naming where it will live
    mkdir -p "$1$2"
    printf '%s\n' "$2" >"$1$2/where"
    [ -d "$3" ] || return 1
  }
  failing() { mkdir -p "$1$2"; : >"$1$2/half"; false; echo "went on after a failure"; }
  sleeping() { mkdir -p "$1$2"; : >"$1$2/half"; sleep 30; }

  (set -e; cache_folder "$cache" lib "$key" builder)
  [ "$(cat "$cache/lib-$key/where")" = "$cache/lib-$key" ] || fail "the built folder does not name its own place"
  [ -z "$(compgen -G "$cache/lib-$key.stage-*")" ] || fail "the staging folder was left behind"

  # Run as the build scripts run it, not as a condition (where bash ignores
  # set -e).
  (set -e; cache_folder "$cache" lib "$other" failing) &
  local status=0
  wait "$!" || status=$?
  [ "$status" -ne 0 ] || fail "a failing build passed"
  [ ! -e "$cache/lib-$other" ] || fail "a failed build left its folder in place"
  [ -z "$(compgen -G "$cache/lib-$other.stage-*")" ] || fail "a failed build left its staging folder"

  # Interrupted as Ctrl+C or a stop does it: the whole process group.
  set -m
  (set -e; cache_folder "$cache" lib "$other" sleeping) &
  local build=$!
  set +m
  local tries=0
  until compgen -G "$cache/lib-$other.stage-*/root$cache/lib-$other/half" >/dev/null; do
    sleep 0.1
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || fail "the interrupted build never started"
  done
  kill -TERM -- "-$build"
  wait "$build" 2>/dev/null || true
  # The build's own shell cleans up as it ends, after the script's.
  tries=0
  while compgen -G "$cache/lib-$other.stage-*" >/dev/null && [ "$tries" -lt 50 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  [ ! -e "$cache/lib-$other" ] && [ -z "$(compgen -G "$cache/lib-$other.stage-*")" ] ||
    fail "an interrupted build left something behind: $(ls "$cache")"

  # Unused for 31 days: gone at the next build of another key; used again
  # after as long: kept. Recently used: kept.
  mkdir -p "$cache/lib-$other" "$cache/lib-$recent" "$cache/lib-$other.stage-x" "$cache/libother-$other"
  touch -d '31 days ago' "$cache/lib-$other" "$cache/lib-$key" "$cache/lib-$other.stage-x" "$cache/libother-$other"
  touch -d '29 days ago' "$cache/lib-$recent"
  (set -e; cache_folder "$cache" lib "$key" builder)
  [ ! -e "$cache/lib-$other" ] && [ ! -e "$cache/lib-$other.stage-x" ] || fail "a key unused for 31 days was kept"
  [ -d "$cache/lib-$key" ] && [ -d "$cache/lib-$recent" ] || fail "a key in use was pruned"
  [ -d "$cache/libother-$other" ] || fail "another cache's folder was pruned"
}

case ${1:-} in
  paths_are_arguments | exact_versions | cache_folders) "$1" ;;
  *) echo "usage: build_scripts.sh paths_are_arguments|exact_versions|cache_folders" >&2; exit 2 ;;
esac
echo "$1: passed"

# One pattern for every keyed folder the platform builds keep in the cache
# (the SDL2 family for the browser and for Windows, the web tests' npm
# packages). Sourced by scripts/web and scripts/windows, which hold their
# lock around it.
#
#   cache_folder CACHE NAME KEY BUILDER [ARGS...]
#
# CACHE/NAME-KEY (KEY: 16 hex digits) is made once: BUILDER ARGS... ROOT
# FINAL WORK installs the folder's contents into FINAL under the staging
# root ROOT (as make's DESTDIR: the files land in ROOT/FINAL and may name
# FINAL, where they will live), with WORK for scratch. The staged folder is
# then renamed into place, so a folder that exists is whole; the staging
# area goes on every exit, a failed or interrupted build included. Folders
# of other keys stay while some checkout may still use them, and go once
# none has for 30 days. Call it as a plain command, not in a condition: a
# failing step must stop the build, and bash ignores `set -e` in conditions.

CACHE_FOLDER_KEEP_DAYS=30

cache_folder() {
  local cache name=$2 key=$3
  cache=$(cd "$1" && pwd -P)
  shift 3
  case $key in
    [0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]) ;;
    *) echo "cache_folder: the key '$key' is not 16 hex digits" >&2; return 1 ;;
  esac
  local final=$cache/$name-$key
  if [ ! -d "$final" ]; then
    (
      set -e
      stage=$(mktemp -d "$final.stage-XXXXXX")
      trap 'rm -rf "$stage"' EXIT
      trap 'exit 130' INT
      trap 'exit 143' TERM
      mkdir -p "$stage/root" "$stage/work"
      "$@" "$stage/root" "$final" "$stage/work"
      mv "$stage/root$final" "$final"
    )
  fi
  touch "$final"
  local hex16
  hex16=$(printf '[0-9a-f]%.0s' {1..16})
  find "$cache" -mindepth 1 -maxdepth 1 \( -name "$name-$hex16" -o -name "$name-$hex16.stage-*" \) \
    -mtime +"$CACHE_FOLDER_KEEP_DAYS" -exec rm -rf {} +
}

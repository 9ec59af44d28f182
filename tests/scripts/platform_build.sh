#!/usr/bin/env bash
# The web, windows and portable tiers test what scripts/web, scripts/windows
# and scripts/portable left in build/: this makes sure that is the sources as
# they are. Run by ctest as the fixture those tiers require:
#   tests/scripts/platform_build.sh web|windows|portable
# When a source of the build is newer than the build (or there is no build),
# it says which and runs the build script, which rebuilds only what changed.
# With HOOKFIN_NO_PLATFORM_BUILD=1 it fails at once instead, naming the stale
# build and the newest source.
set -euo pipefail
cd "$(dirname "$0")/../.."

kind=${1:-}
# What each build is made from, and the file it writes last.
common=(CMakeLists.txt cmake src media packaging/media-manifest.txt scripts/media-files packaging/changelog LICENSE scripts/sdl2-family
  scripts/reproducible.sh scripts/source-date-epoch)
case $kind in
  web)
    sources=("${common[@]}" web scripts/web tests/web/package.json tests/web/package-lock.json)
    built=build/web/hookfin-web.zip
    script=scripts/web
    ;;
  windows)
    sources=("${common[@]}" packaging/windows scripts/windows)
    built=build/windows/hookfin-windows-x64.zip
    script=scripts/windows
    ;;
  portable)
    sources=("${common[@]}" packaging/portable packaging/hookfin.desktop scripts/portable docs/screenshots/play.png)
    built=build/portable/hookfin-linux-aarch64.tar.gz
    script=scripts/portable
    ;;
  *)
    echo "usage: $0 web|windows|portable" >&2
    exit 2
    ;;
esac

newest_source() {
  find "${sources[@]}" -type f -printf '%T@ %p\n' | sort -n | tail -1 | cut -d' ' -f2-
}

if [ -f "$built" ]; then
  newer=$(find "${sources[@]}" -type f -newer "$built" -printf '%p\n' | head -1)
  if [ -z "$newer" ]; then
    echo "$built is newer than every source of the $kind build"
    exit 0
  fi
  why="$newer is newer than $built"
else
  why="there is no $built (newest source: $(newest_source))"
fi

if [ "${HOOKFIN_NO_PLATFORM_BUILD:-}" = 1 ]; then
  echo "FAIL: the $kind build is stale: $why; run $script" >&2
  exit 1
fi
echo "the $kind build is stale: $why; running $script"
"$script"

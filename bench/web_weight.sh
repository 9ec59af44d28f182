#!/usr/bin/env bash
# What each road to a lighter page saves, in one run.
#
#   bench/web_weight.sh                          the site scripts/web built,
#                                                file by file, and the media roads
#   bench/web_weight.sh --before REV FAMILY      and beside it the page as the
#                                                source at git revision REV builds
#                                                it against the SDL2 family FAMILY
#                                                (its cache folder, web-<key>)
#   bench/web_weight.sh --roads O2-FAMILY O2-FLAC-FAMILY
#                                                and the compiler roads on today's
#                                                source: the page built five ways
#                                                side by side (below)
#
# Every figure is gzip -9 of each top-level file of the site (the page's
# files, its worker and manifest, and the three game files); sizes do not
# move with the machine's load. The media roads are weighed on their own:
# the two sounds as WAV and as the FLAC copies the page ships
# (cmake/page_sounds.cmake), the pictures as committed and as the page's
# packed copies (cmake/page_pictures.cmake), and the font file the page no
# longer carries (it draws its texts from glyph pictures).
#
# The compiler roads (--roads), each build on today's source:
#   1. the SDL2 family at -O2 with a WAV-only mixer, the game at -O3,
#      emscripten's default allocator (dlmalloc), no closure compiler;
#   2. the same with the mixer's FLAC decoder;
#   3. the family (today's) and the game at -Oz;
#   4. and -sMALLOC=emmalloc;
#   5. and the closure compiler (the build scripts/web makes).
# The two -O2 families are prefixes built by the recipe before it went to
# -Oz, without and with the FLAC decoder (their folders in the cache).
#
# Needs `scripts/web` run first (today's family, the closure compiler).
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: bench/web_weight.sh [--before REV FAMILY] [--roads O2-FAMILY O2-FLAC-FAMILY]"
before_rev="" before_family="" before_prefix="" flac_prefix=""
while [ $# -gt 0 ]; do
  case $1 in
    --before) before_rev=${2:?$usage} before_family=${3:?$usage}; shift 3 ;;
    --roads) before_prefix=${2:?$usage} flac_prefix=${3:?$usage}; shift 3 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
export NODE_PATH=/usr/share/nodejs
cache_line() { grep "^$1:" build/web/cmake/CMakeCache.txt | cut -d= -f2-; }
prefix=$(cache_line HOOKFIN_WEB_PREFIX)
closure=$(cache_line HOOKFIN_WEB_CLOSURE_COMPILER)
[ -n "$prefix" ] && [ -n "$closure" ] || { echo "web_weight: run scripts/web first" >&2; exit 1; }
work=$PWD/build/web-weight
mkdir -p "$work"

# build NAME FAMILY OPTIMIZE MALLOC CLOSURE BUILD-FOLDER
build() {
  local name=$1 family=$2 optimize=$3 malloc=$4 closure_on=$5
  emcmake cmake -S . -B "$work/$6" -DCMAKE_BUILD_TYPE=Release \
    -DHOOKFIN_WEB_PREFIX="$family" -DHOOKFIN_WEB_SITE_DIR="$work/$name" \
    -DHOOKFIN_WEB_CLOSURE_COMPILER="$closure" -DHOOKFIN_WEB_OPTIMIZE="$optimize" \
    -DHOOKFIN_WEB_MALLOC="$malloc" -DHOOKFIN_WEB_CLOSURE="$closure_on" \
    -DHOOKFIN_BUILD_TESTS=OFF -DHOOKFIN_BUILD_BENCH=OFF >/dev/null
  cmake --build "$work/$6" -j2 >/dev/null
}
weigh() {
  local site=$1 file total=0 size
  for file in hookfin.wasm hookfin.js hookfin.data; do
    size=$(gzip -9c "$site/$file" | wc -c)
    printf '%s %s ' "$file" "$size"
    total=$((total + size))
  done
  printf 'game-files %s\n' "$total"
}
# Every file of a site but its icons (which only an install fetches): the
# top-level files and the sounds wherever they lie, gzip -9 each, and the
# total: one "file size" a line.
weigh_site() {
  local site=$1 file total=0 size
  while IFS= read -r file; do
    size=$(gzip -9c "$site/$file" | wc -c)
    echo "$file $size"
    total=$((total + size))
  done < <(cd "$site" && find . -type f -not -path './icons/*' | sed 's|^\./||' | LC_ALL=C sort)
  echo "total $total"
}
# gzip -9 of the given files one after another, as the data file holds them.
weigh_joined() { cat "$@" | gzip -9 | wc -c; }

echo "## The site scripts/web built"
weigh_site build/web/site >"$work/after.txt"
if [ -n "$before_rev" ]; then
  rm -rf "$work/before-source"
  mkdir -p "$work/before-source"
  git archive "$before_rev" | tar -x -C "$work/before-source"
  emcmake cmake -S "$work/before-source" -B "$work/cmake-rev" -DCMAKE_BUILD_TYPE=Release \
    -DHOOKFIN_WEB_PREFIX="$before_family" -DHOOKFIN_WEB_SITE_DIR="$work/before-rev" \
    -DHOOKFIN_WEB_CLOSURE_COMPILER="$closure" -DHOOKFIN_BUILD_TESTS=OFF -DHOOKFIN_BUILD_BENCH=OFF >/dev/null
  cmake --build "$work/cmake-rev" -j2 >/dev/null
  weigh_site "$work/before-rev" >"$work/before.txt"
  echo "| file | $before_rev | now |"
  echo "|---|---|---|"
  join -a1 -a2 -e - -o 0,1.2,2.2 <(sort "$work/before.txt") <(sort "$work/after.txt") |
    awk '{ print "| " $1 " | " $2 " | " $3 " |" }'
else
  echo "| file | gzip -9 |"
  echo "|---|---|"
  awk '{ print "| " $1 " | " $2 " |" }' "$work/after.txt"
fi
echo
echo "## The media, weighed on their own"
echo "| media | as committed, gzip -9 | as the page carries it, gzip -9 |"
echo "|---|---|---|"
for wav in media/sound/*.wav; do
  stem=$(basename "$wav" .wav)
  flac=build/web/site/$stem.flac
  echo "| sound/$stem | $(gzip -9c "$wav" | wc -c) | $(gzip -9c "$flac" | wc -c) |"
done
pictures=(media/assets/*.png)
packed=("${pictures[@]/#media/build/web/cmake/page-media}")
packed=("${packed[@]/%.png/.bmp}")
echo "| the 12 pictures, joined | $(weigh_joined "${pictures[@]}") | $(weigh_joined "${packed[@]}") |"
echo "| 04B_19.ttf | $(gzip -9c media/04B_19.ttf | wc -c) | - (glyph pictures in hookfin.wasm) |"
[ -n "$before_prefix" ] || exit 0
echo
echo "## The compiler roads on today's source"

build 1-before "$before_prefix" -O3 dlmalloc OFF cmake-before
build 2-flac-decoder "$flac_prefix" -O3 dlmalloc OFF cmake-before
build 3-oz "$prefix" -Oz dlmalloc OFF cmake-after
build 4-emmalloc "$prefix" -Oz emmalloc OFF cmake-after
build 5-closure "$prefix" -Oz emmalloc ON cmake-after

echo "| build | hookfin.wasm | hookfin.js | hookfin.data | the three, gzip -9 |"
echo "|---|---|---|---|---|"
for name in 1-before 2-flac-decoder 3-oz 4-emmalloc 5-closure; do
  read -r _ wasm _ js _ data _ all < <(weigh "$work/$name")
  echo "| $name | $wasm | $js | $data | $all |"
done

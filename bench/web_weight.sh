#!/usr/bin/env bash
# What each road to a lighter page saves, in one run: the page built five
# ways side by side, the game files weighed as gzip -9.
#   1. as before: the SDL2 family at -O2 with a WAV-only mixer, the game at
#      -O3, emscripten's default allocator (dlmalloc), no closure compiler;
#   2. the same with the mixer's FLAC decoder (what the FLAC sounds cost
#      in code);
#   3. the family and the game at -Oz;
#   4. and -sMALLOC=emmalloc;
#   5. and the closure compiler (the build scripts/web makes).
# The sounds are weighed on their own: the WAV files against the FLAC
# copies the page ships (cmake/page_sounds.cmake). (Builds 1 and 2 are
# weighed, not played.)
#
#   bench/web_weight.sh O2-FAMILY-PREFIX O2-FLAC-FAMILY-PREFIX
#
# needs `scripts/web` run first (the -Oz family, the closure compiler); the
# other two families are prefixes built by the recipe before it went to -Oz,
# without and with the FLAC decoder (their folders in the cache, web-<key>).
set -euo pipefail
cd "$(dirname "$0")/.."
before_prefix=${1:?usage: bench/web_weight.sh O2-FAMILY-PREFIX O2-FLAC-FAMILY-PREFIX}
flac_prefix=${2:?usage: bench/web_weight.sh O2-FAMILY-PREFIX O2-FLAC-FAMILY-PREFIX}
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
echo
echo "| sound | WAV, gzip -9 | FLAC, gzip -9 |"
echo "|---|---|---|"
for wav in media/sound/*.wav; do
  stem=$(basename "$wav" .wav)
  flac=build/web/site/$stem.flac
  echo "| $stem | $(gzip -9c "$wav" | wc -c) | $(gzip -9c "$flac" | wc -c) |"
done

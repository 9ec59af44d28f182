#!/usr/bin/env bash
# The browser build's figures beside the desktop build's, in one run:
#   - the desktop game's loop (bench/pacing_bench, loop_once row: the game's
#     own loop with its pacer) in a private Xvfb, then the page in headless
#     Chromium (bench/web_bench.js), one after the other so neither slows
#     the other;
#   - the page's game speed over steady play: every game frame over the
#     session, and each run's game frames from its first picture to its
#     game-over picture over the time between them;
#   - the page's first picture after navigation (median of 5 fresh
#     browsers, each navigated once it has finished starting; and again
#     navigated the moment it launched), and on a second visit in the same
#     browser;
#   - the page's first picture on a slow mobile connection (1.6 Mbit/s,
#     150 ms round trips) from a server that gzips, median of 5;
#   - the bytes of the page, gzipped;
#   - pictures and game frames a second (over the same seconds) and the
#     delay from a press to the first picture of the new run, under
#     Chromium's CPU throttling at 4x, 10x and 20x.
#
#   bench/web_figures.sh [seconds, default 10]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
[ -f build/web/site/hookfin.wasm ] || { echo "web_figures: no build/web/site: run scripts/web first" >&2; exit 1; }
lock_key=$(cat tests/web/package.json tests/web/package-lock.json | sha256sum | cut -c1-16)
export HOOKFIN_WEB_NODE_MODULES=${HOOKFIN_CACHE:-/var/cache/hookfin}/web-node-$lock_key/node_modules
[ -f build/default/CMakeCache.txt ] || cmake --preset default >/dev/null
cmake --build --preset default -j2 --target pacing_bench >/dev/null

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x800x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done

echo "== desktop: bench/pacing_bench $seconds under Xvfb =="
desktop=$(cd media && DISPLAY=":$(head -n1 "$display_file")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  ../build/default/bench/pacing_bench "$seconds")
echo "$desktop"
desktop_rate=$(echo "$desktop" | awk '$1 == "loop_once" { print $7 }')

echo "== browser: bench/web_bench.js $seconds in headless Chromium =="
web=$(node bench/web_bench.js "$seconds" 5)
echo "$web"
field() { node -e "const f = JSON.parse(process.argv[1]); console.log(eval('f.' + process.argv[2]))" "$web" "$1"; }

echo
echo "| figure | browser | reference | target |"
echo "|---|---|---|---|"
echo "| game speed over $(field speed.wholeSessionSeconds) s of steady play | $(field speed.wholeSession) frames/s = $(awk -v a="$(field speed.wholeSession)" 'BEGIN{printf "%.4f", a/125}') of 125; $(field speed.runs) runs, first to game-over picture: $(field speed.framesPerSecond) frames/s ($(field speed.frames) frames; single runs $(field speed.slowestRun) to $(field speed.fastestRun)) | desktop loop under Xvfb: ${desktop_rate} frames/s | >= 0.995 of 125, never above |"
echo "| first picture after navigation, median of 5 | $(field firstPictureMedianMs) ms ($(field "firstPictureMs.join(', ')")) | | <= 800 ms |"
echo "| first picture, cold, navigated the moment the browser launched, median of 5 | $(field firstPictureAtLaunchMedianMs) ms ($(field "firstPictureAtLaunchMs.join(', ')")) | | reported |"
echo "| second visit, median of 5 | $(field secondVisitMedianMs) ms ($(field "secondVisitMs.join(', ')")) | | <= 800 ms |"
echo "| first picture on a slow connection (1.6 Mbit/s, 150 ms, gzip), median of 5 | $(field slowNetworkMedianMs) ms ($(field "slowNetworkMs.join(', ')")) | | <= 3500 ms |"
echo "| page gzipped, top-level files | $(field gzipTopLevel) bytes (game files $(field gzipGame): wasm $(field "sizes['hookfin.wasm'].gzip"), js $(field "sizes['hookfin.js'].gzip"), data $(field "sizes['hookfin.data'].gzip")); with the icons $(field gzipTotal) | | <= 600 KB |"
targets=("125 frames/s, >= 50 pictures/s" ">= 0.99 x 125 = 123.75 frames/s" "reported")
for i in 0 1 2; do
  echo "| CPU throttled $(field "slow[$i].rate")x, $seconds s | $(field "slow[$i].picturesPerSecond") pictures/s, $(field "slow[$i].framesPerSecond") frames/s; press to picture $(field "slow[$i].pressToPictureMedianMs") ms median ($(field "slow[$i].pressToPictureMs.join(', ')")) | | ${targets[$i]} |"
done

#!/usr/bin/env bash
# The browser build's figures beside the desktop build's, in one run:
#   - frame rate over 10 s: the desktop game's loop (bench/pacing_bench,
#     loop_once row) in a private Xvfb, then the page in headless Chromium
#     (bench/web_bench.js), one after the other so neither slows the other;
#   - the page's first frame, in milliseconds after navigation starts
#     (median of 5 fresh browsers);
#   - the bytes of the page, gzipped.
#
#   bench/web_figures.sh [seconds, default 10]
# Needs the page built (scripts/web) and the default preset's benchmarks.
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
web_rate=$(field framesPerSecond)
first_ms=$(field firstFrameMedianMs)
first_all=$(field "firstFrameMs.join(', ')")
gzip_total=$(field gzipTotal)
gzip_wasm=$(field "bytes['hookfin.wasm'].gzip")
gzip_js=$(field "bytes['hookfin.js'].gzip")
gzip_data=$(field "bytes['hookfin.data'].gzip")
gzip_page=$(field pageGzip)

echo
echo "| figure | browser | reference | ratio | target |"
echo "|---|---|---|---|---|"
echo "| frame rate over ${seconds} s | ${web_rate} frames/s | desktop under Xvfb: ${desktop_rate} frames/s; cap 125 | $(awk -v a="$web_rate" 'BEGIN{printf "%.3f", a/125}') of the cap | >= 0.98 |"
echo "| first frame after navigation (median of 5) | ${first_ms} ms (${first_all}) | | | <= 1000 ms |"
echo "| page gzipped | $(awk -v b="$gzip_total" 'BEGIN{printf "%.0f KB", b/1000}') (wasm ${gzip_wasm}, js ${gzip_js}, data ${gzip_data}, page ${gzip_page} bytes) | | | <= 1 MB |"

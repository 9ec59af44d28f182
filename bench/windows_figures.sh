#!/usr/bin/env bash
# The frame rate of the Windows build under Wine beside the native Linux
# build's, measured in one run on one private Xvfb server, in turns (native,
# Wine, native, Wine, ...). Each game plays from its own folder of the real
# media and is left alone (the run ends, the game-over screen stays; the
# floor moves every frame either way); bench/floor_frame_rate counts its
# frames on the coral floor through X for SECONDS, then the window is closed
# with WM_DELETE_WINDOW. The cap is 125 frames a second (8 ms a frame).
#
#   bench/windows_figures.sh [seconds, default 10] [turns, default 2]
# Needs build/windows from scripts/windows.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
turns=${2:-2}
zip=build/windows/hookfin-windows-x64.zip
[ -f "$zip" ] && [ -f build/windows/wine-prefix ] || { echo "no $zip: run scripts/windows first" >&2; exit 1; }
prefix=$(head -n1 build/windows/wine-prefix)
[ -f build/default/CMakeCache.txt ] || cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target hookfin floor_frame_rate close_window >/dev/null
bin=$PWD/build/default

scratch=$(mktemp -d)
xvfb=
stop_wine() { WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; WINEPREFIX=$prefix wineserver -w 2>/dev/null || true; }
cleanup() {
  stop_wine
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
(cd "$scratch" && cmake -E tar xf "$OLDPWD/$zip")

Xvfb -displayfd 3 -screen 0 1024x800x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$scratch/display")" SDL_AUDIODRIVER=dummy

# measure NAME: starts that build, prints its frames per second.
measure() {
  local game
  if [ "$1" = native ]; then
    (cd media && SDL_VIDEODRIVER=x11 exec "$bin/hookfin") &
  else
    (cd "$scratch/hookfin" && WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
      SDL_VIDEODRIVER=windows exec wine hookfin.exe) &
  fi
  game=$!
  local figure
  figure=$("$bin/bench/floor_frame_rate" "$seconds" "$game") || figure="failed"
  "$bin/tests/close_window" --timeout 30 "$game" >/dev/null || kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  [ "$1" = native ] || stop_wine
  echo "$figure"
}

natives=()
wines=()
for turn in $(seq "$turns"); do
  for build in native wine; do
    figure=$(measure "$build")
    echo "turn $turn, $build: $figure (frames/s, frames, seconds)"
    if [ "$build" = native ]; then natives+=("${figure%% *}"); else wines+=("${figure%% *}"); fi
  done
done

echo
echo "| turn | Linux, native | Windows, under Wine | Wine / native | Wine / 125 cap (target >= 0.98, never above 1) |"
echo "|---|---|---|---|---|"
for i in "${!natives[@]}"; do
  awk -v t=$((i + 1)) -v n="${natives[$i]}" -v w="${wines[$i]}" 'BEGIN {
    if (n == "failed" || w == "failed") { printf "| %d | %s | %s | | |\n", t, n, w; exit }
    printf "| %d | %.1f frames/s | %.1f frames/s | %.3f | %.3f |\n", t, n, w, w / n, w / 125
  }'
done

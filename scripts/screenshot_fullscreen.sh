#!/usr/bin/env bash
# Plays the real game fullscreen under the i3 window manager on a private
# 1920 x 1600 Xvfb screen and takes one picture in play: the playfield doubled,
# centred on black. Saved at half size (every other pixel, so still sharp).
#
#   scripts/screenshot_fullscreen.sh [OUT_DIR]   (default: docs/screenshots)
#
# Needs the default build, xvfb-run, i3, xdotool and ImageMagick.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$root/docs/screenshots}" && cd "${1:-$root/docs/screenshots}" && pwd)"
game="$root/build/default/hookfin"
[ -x "$game" ] || { echo "build the game first: cmake --build --preset default" >&2; exit 1; }

xvfb-run -a -s "-screen 0 1920x1600x24" bash -s "$root/media" "$game" "$out" <<'INNER'
set -euo pipefail
media="$1"; game="$2"; out="$3"
config=$(mktemp)
echo 'exec true' >"$config"
i3 -c "$config" >/dev/null 2>&1 &
wm=$!
trap 'kill "$pid" "$wm" 2>/dev/null || true; rm -f "$config"' EXIT
for _ in $(seq 100); do i3-msg -t get_version >/dev/null 2>&1 && break; sleep 0.1; done
cd "$media"
SDL_AUDIODRIVER=dummy "$game" &
pid=$!
for _ in $(seq 50); do
  xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
  sleep 0.1
done
win="$(xdotool search --onlyvisible --pid "$pid" | head -1)"
i3-msg "[id=$win] fullscreen enable" >/dev/null
for _ in $(seq 9); do
  xdotool key --window "$win" space
  sleep 0.4
done
/usr/bin/import -window root "$out/fullscreen-full.png"
/usr/bin/convert "$out/fullscreen-full.png" -sample 50% "$out/fullscreen.png"
rm -f "$out/fullscreen-full.png"
INNER
ls "$out/fullscreen.png"

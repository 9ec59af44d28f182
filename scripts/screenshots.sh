#!/usr/bin/env bash
# Plays the real game under a private Xvfb with the real media and takes two
# screenshots: a series in play (flapping every 0.4 s, play-N.png) and one on
# the game-over screen (after the flapping stops). Pick a play picture that
# shows hooks; the runs differ, since the game seeds itself at each start.
#
#   scripts/screenshots.sh [OUT_DIR]   (default: docs/screenshots)
#
# Needs the default build (cmake --build --preset default), xvfb-run,
# xdotool and ImageMagick's import.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$root/docs/screenshots}" && cd "${1:-$root/docs/screenshots}" && pwd)"
game="$root/build/default/hookfin"
[ -x "$game" ] || { echo "build the game first: cmake --build --preset default" >&2; exit 1; }

xvfb-run -a -s "-screen 0 490x765x24" bash -s "$root/media" "$game" "$out" <<'INNER'
set -euo pipefail
media="$1"; game="$2"; out="$3"
cd "$media"
SDL_AUDIODRIVER=dummy "$game" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  xdotool search --sync --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
  sleep 0.1
done
win="$(xdotool search --onlyvisible --pid "$pid" | head -1)"
xdotool windowmove "$win" 0 0
xdotool windowfocus "$win" 2>/dev/null || true
# In play: keep the shark up and take a picture after each flap from the
# time the first hooks come in; the last one taken in play is kept.
for i in $(seq 12); do
  xdotool key --window "$win" space
  sleep 0.4
  [ "$i" -ge 4 ] && /usr/bin/import -window root "$out/play-$i.png"
done
# Game over: stop flapping until the shark leaves the bounds or is hit.
sleep 2.5
/usr/bin/import -window root "$out/gameover.png"
xdotool windowclose "$win" 2>/dev/null || kill "$pid"
wait "$pid" || true
INNER
ls "$out"/play-*.png "$out/gameover.png"

#!/usr/bin/env bash
# Plays the real game under a private Xvfb with the real media and takes two
# screenshots: a series in play (flapping every 0.4 s, play-N.png) and one on
# the game-over screen (after the flapping stops). Pick a play picture that
# shows hooks; the runs differ, since the game seeds itself at each start.
# Then it records a few seconds of a new run as a moving picture (run.webp,
# for the top of the README): screen grabs about 9 times a second while the
# shark is kicked now and then.
#
#   scripts/screenshots.sh [OUT_DIR]   (default: docs/screenshots)
#   HOOKFIN_KEEP_FRAMES=DIR keeps the moving picture's frames there as PNGs.
#
# Needs the default build (cmake --build --preset default), xvfb-run,
# xdotool, xwd, ImageMagick and img2webp (Debian's webp).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$root/docs/screenshots}" && cd "${1:-$root/docs/screenshots}" && pwd)"
game="$root/build/default/hookfin"
[ -x "$game" ] || { echo "build the game first: cmake --build --preset default" >&2; exit 1; }

HOOKFIN_KEEP_FRAMES="${HOOKFIN_KEEP_FRAMES:-}" xvfb-run -a -s "-screen 0 490x765x24" bash -s "$root/media" "$game" "$out" <<'INNER'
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

# The moving picture: about 9 s of new runs, kicked every 0.6 s (a kick's
# rise and fall take 0.8 s, so the shark stays about level), a run that ends
# restarted by the next kick. Grabs are quick xwd dumps; each frame lasts as
# long as the grabs took on average.
frames="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$frames"' EXIT
xdotool key --window "$win" space
( while sleep 0.6; do xdotool key --window "$win" space; done ) &
kicker=$!
start=$(date +%s%N)
for i in $(seq -w 80); do
  xwd -root -silent >"$frames/$i.xwd"
  sleep 0.09
done
end=$(date +%s%N)
kill "$kicker" 2>/dev/null || true
xdotool windowclose "$win" 2>/dev/null || kill "$pid"
ms=$(( (end - start) / 1000000 / 80 ))
args=()
for f in "$frames"/*.xwd; do
  /usr/bin/convert "xwd:$f" -strip "${f%.xwd}.png"
  args+=(-d "$ms" "${f%.xwd}.png")
done
[ -n "${HOOKFIN_KEEP_FRAMES:-}" ] && cp "$frames"/*.png "$HOOKFIN_KEEP_FRAMES"/
img2webp -loop 0 -mixed -q 70 -m 6 "${args[@]}" -o "$out/run.webp" >/dev/null
wait "$pid" || true
INNER
ls -l "$out"/play-*.png "$out/gameover.png" "$out/run.webp"

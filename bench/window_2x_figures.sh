#!/usr/bin/env bash
# The frame rate of the game at 2x on X11: a private 2560 x 1600 Xvfb whose
# X resources say Xft.dpi: 192 (as KDE or a 4K monitor at 2x set it), where
# the game opens a 980 x 1530 window and draws the playfield in 2 x 2 blocks
# every frame. bench/pacing_bench runs there: its loop_once row is the game
# at 2x, its bare and shell rows 490 x 765 windows beside it. The load
# average is printed with it: the figure means little on a busy machine.
#
#   bench/window_2x_figures.sh [seconds-per-loop, default 10]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
[ -f build/default/CMakeCache.txt ] || cmake --preset default >/dev/null
cmake --build --preset default -j2 --target pacing_bench >/dev/null
command -v xrdb >/dev/null || { echo "needs xrdb (Debian's x11-xserver-utils)" >&2; exit 2; }

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$display_file")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# -noreset above: the resources go when the last client leaves otherwise.
printf 'Xft.dpi: 192\n' | xrdb -nocpp -merge

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
out=$(cd media && ../build/default/bench/pacing_bench "$seconds")
echo "$out"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
size=$(awk '/^loop_once window/ {print $3 " x " $5}' <<<"$out")
rate=$(awk '$1 == "loop_once" && $2 ~ /^[0-9]+$/ {print $7}' <<<"$out")
[ "$size" = "980 x 1530" ] || { echo "the game's window was ${size:-not opened}, not 980 x 1530" >&2; exit 1; }
echo
echo "| figure | game | reference | ratio | target |"
echo "|---|---|---|---|---|"
echo "| frame rate at 2x (980 x 1530, loop_once) | ${rate} frames/s | cap 125 frames/s | $(awk -v r="$rate" 'BEGIN{printf "%.3f", r/125}') | >= 0.99 |"

#!/usr/bin/env bash
# Prints the window figures beside their references, all measured in one run
# on a private Xvfb server:
#   - frame rate over 10 s and CPU time per frame: bench/pacing_bench (the
#     game's loop_once beside a bare SDL loop that blits, presents and sleeps
#     8 ms);
#   - start-up to the first presented frame beside decoding the fifteen media
#     files alone: bench/startup_bench startup / decode, medians of 15 runs;
#   - peak resident memory of the real game (played for 5 s, then closed with
#     WM_DELETE_WINDOW) beside a bare SDL window's: /proc/<pid>/status VmHWM.
#
#   bench/window_figures.sh [seconds-per-loop, default 10]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
[ -f build/default/CMakeCache.txt ] || cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target hookfin pacing_bench startup_bench close_window >/dev/null
bin=build/default

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x800x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$display_file")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

echo "== pacing (bench/pacing_bench $seconds) =="
(cd media && "../$bin/bench/pacing_bench" "$seconds")

echo "== start-up =="
# Medians of 15 fresh processes each.
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
s_ms=$(for _ in $(seq 15); do (cd media && "../$bin/bench/startup_bench" startup); done | median)
d_ms=$(for _ in $(seq 15); do (cd media && "../$bin/bench/startup_bench" decode); done | median)
b_ms=$(for _ in $(seq 15); do "$bin/bench/startup_bench" bare-startup; done | median)
ratio=$(awk -v a="$s_ms" -v b="$d_ms" 'BEGIN{printf "%.2f", a/b}')
bare_ratio=$(awk -v a="$s_ms" -v b="$b_ms" 'BEGIN{printf "%.2f", a/b}')
echo "start-up to first present ${s_ms} ms, decoding alone ${d_ms} ms: ${ratio} x"
echo "a bare SDL window to its first present ${b_ms} ms: the game takes ${bare_ratio} x"

echo "== peak resident memory =="
(cd media && exec "../$bin/hookfin") &
game=$!
sleep 5
game_hwm=$(awk '/VmHWM/ {print $2}' "/proc/$game/status")
"$bin/tests/close_window" --timeout 5 "$game" >/dev/null || kill "$game"
wait "$game" && game_status=0 || game_status=$?
bare=$("$bin/bench/startup_bench" bare 5 | awk '{print $2}')
echo "game ${game_hwm} KiB (exit status $game_status), bare SDL window ${bare} KiB"

echo
echo "| figure | game | reference | ratio | target |"
echo "|---|---|---|---|---|"
echo "| start-up to first presented frame | ${s_ms} ms | decode of the 15 files: ${d_ms} ms | ${ratio} | <= 2 |"
echo "| start-up to first presented frame | ${s_ms} ms | bare SDL window to first present: ${b_ms} ms | ${bare_ratio} | (reported) |"
echo "| peak resident memory | ${game_hwm} KiB | bare SDL window: ${bare} KiB | $(awk -v a="$game_hwm" -v b="$bare" 'BEGIN{printf "%.2f", a/b}') | (reported) |"
echo "(frame rate and CPU per frame: see the pacing table above)"

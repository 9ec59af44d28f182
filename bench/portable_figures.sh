#!/usr/bin/env bash
# The portable Linux archive beside the Debian build, side by side on one
# private Xvfb server: start-up (from starting the launcher to the first
# picture on the window) and frame rate, for the Debian package's game (the
# tree installed as the package installs it, on Debian 12's SDL2 family)
# and for the x86_64 archive (its own SDL2 family from lib/). Each build is
# started ROUNDS times in turn, played for SECONDS and closed with
# WM_DELETE_WINDOW; the medians are compared.
#
# Both are measured from outside the game: a small library preloaded into
# each counts its calls to SDL_UpdateWindowSurface (every picture the game
# shows) and writes the time of the first and last and the count at exit.
#
#   bench/portable_figures.sh [seconds, default 10] [rounds, default 3]
# Needs build/portable/hookfin-linux-x86_64.tar.gz (scripts/portable).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10} rounds=${2:-3}
archive=build/portable/hookfin-linux-x86_64.tar.gz
[ -f "$archive" ] || { echo "no $archive: run scripts/portable amd64" >&2; exit 2; }
[ -f build/default/CMakeCache.txt ] || cmake --preset default >/dev/null
cmake --build --preset default -j2 --target hookfin close_window >/dev/null

scratch=$(mktemp -d)
display_file=$scratch/display
Xvfb -displayfd 3 -screen 0 1024x800x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$display_file")" SDL_AUDIODRIVER=dummy

# The two games: the Debian package's tree and the unpacked archive.
cmake --install build/default --prefix "$scratch/deb/usr" >/dev/null
tar -xzf "$archive" -C "$scratch"
deb_launcher=$scratch/deb/usr/bin/hookfin
portable_launcher=$scratch/hookfin/hookfin

cat >"$scratch/count.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
static double first, last;
static long count;
static double now(void) { struct timespec t; clock_gettime(CLOCK_REALTIME, &t); return t.tv_sec + t.tv_nsec / 1e9; }
int SDL_UpdateWindowSurface(void *window) {
    static int (*real)(void *);
    if (!real) real = (int (*)(void *))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    int result = real(window);
    last = now();
    if (count++ == 0) first = last;
    return result;
}
__attribute__((destructor)) static void report(void) {
    const char *path = getenv("HOOKFIN_BENCH_OUT");
    FILE *out = path ? fopen(path, "w") : NULL;
    if (!out) return;
    fprintf(out, "%.6f %.6f %ld\n", first, last, count);
    fclose(out);
}
C
gcc -O2 -shared -fPIC -o "$scratch/count.so" "$scratch/count.c" -ldl

# run NAME LAUNCHER ROUND: one start, SECONDS of play, closed.
run() {
  local name=$1 launcher=$2 round=$3 out=$scratch/$1.$3 started pid
  started=$EPOCHREALTIME
  (cd / && exec env LD_PRELOAD="$scratch/count.so" HOOKFIN_BENCH_OUT="$out" "$launcher") >/dev/null 2>&1 &
  pid=$!
  sleep "$seconds"
  build/default/tests/close_window --timeout 20 "$pid" >/dev/null
  wait "$pid"
  read -r first last count <"$out"
  awk -v s="$started" -v f="$first" -v l="$last" -v c="$count" -v n="$name" \
    'BEGIN { printf "%s %.1f %.2f\n", n, (f - s) * 1000, (c - 1) / (l - f) }' >>"$scratch/rows"
}
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
  run deb "$deb_launcher" "$round"
  run portable "$portable_launcher" "$round"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$scratch/rows" | median; }
echo "every run (build, start-up ms, frames/s):"
cat "$scratch/rows"
deb_start=$(column deb 2) portable_start=$(column portable 2)
deb_rate=$(column deb 3) portable_rate=$(column portable 3)
echo
echo "| figure ($rounds runs each, medians) | portable archive | Debian build | ratio | target |"
echo "|---|---|---|---|---|"
echo "| start-up to the first picture | $portable_start ms | $deb_start ms | $(awk -v a="$portable_start" -v b="$deb_start" 'BEGIN{printf "%.2f", a/b}') | about 1 |"
echo "| frame rate over ${seconds} s | $portable_rate frames/s | $deb_rate frames/s | $(awk -v a="$portable_rate" -v b="$deb_rate" 'BEGIN{printf "%.3f", a/b}') | >= 0.99 |"

#!/usr/bin/env bash
# Instructions the soak driver's scripted play costs, counted by callgrind
# (repeatable whatever else the machine is doing), for two builds side by
# side: the same seed, frames and media, so only the code differs.
#   bench/soak_instructions.sh BEFORE/soak_driver AFTER/soak_driver [frames]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: $0 BEFORE_SOAK_DRIVER AFTER_SOAK_DRIVER [frames]" >&2; exit 2; }
frames=${3:-3000}
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for which in before after; do
  binary=$1; [ "$which" = after ] && binary=$2
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy valgrind --tool=callgrind --callgrind-out-file="$out/$which" \
    "$binary" --media "$PWD/media" --frames "$frames" --min-runs 1 >/dev/null 2>"$out/$which.log"
  total=$(grep -m1 '^summary:' "$out/$which" | cut -d' ' -f2)
  printf '%-7s %15s instructions for %s frames (%s)\n' "$which" "$total" "$frames" "$binary"
done

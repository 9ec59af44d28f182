#!/bin/sh
# Hookfin for handhelds: the launcher a port collection's menu starts (the
# ports folder holds this script and the game's folder, hookfin/). It also
# works from inside that folder. The game takes the whole screen through
# SDL's KMSDRM driver where there is no desktop; the pad plays (A, B, X, Y
# or Start kick), and holding Back and Start together for a second quits.
self=$(readlink -f -- "$0" 2>/dev/null) || self=$0
dir=$(CDPATH= cd -- "$(dirname -- "$self")" && pwd -P) || exit 1
if [ -x "$dir/hookfin/hookfin" ] && [ -d "$dir/hookfin/lib" ]; then
  game=$dir/hookfin/hookfin
else
  game=$dir/hookfin
fi
exec "$game" "$@"

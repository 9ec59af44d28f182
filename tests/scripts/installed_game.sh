#!/usr/bin/env bash
# Installs the build into a scratch prefix, moves the whole tree elsewhere
# (the install must be relocatable), checks the theme icons and that the
# desktop files fit together as installed, then runs the
# installed launcher from an unrelated folder under Xvfb and closes the
# window as a window manager would: the game must end with status 0. Last,
# with the font removed, the launcher must pass on the game's one-line
# start-up error and status 1.
#   installed_game.sh BUILD_DIR CLOSE_WINDOW_TOOL
set -euo pipefail
source "$(dirname "$0")/lib.sh"
build_dir=$1 close_window=$2
skip_unless_tools Xvfb file appstreamcli

make_scratch
cmake --install "$build_dir" --prefix "$SCRATCH/staged" >"$SCRATCH/install.log" \
  || { cat "$SCRATCH/install.log"; fail "cmake --install failed"; }
mv "$SCRATCH/staged" "$SCRATCH/moved"
prefix=$SCRATCH/moved

[ -x "$prefix/bin/hookfin" ] || fail "no launcher at bin/hookfin"
head -n1 "$prefix/bin/hookfin" | grep -qx '#!/bin/sh' || fail "the launcher is not a sh script"

# Theme icons: each one a PNG of the size its folder names; 48x48 is the
# size every icon theme falls back to.
[ -f "$prefix/share/icons/hicolor/48x48/apps/hookfin.png" ] || fail "no 48x48 theme icon"
for icon in "$prefix"/share/icons/hicolor/*/apps/hookfin.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  file -b "$icon" | grep -q "^PNG image data, ${size%x*} x ${size#*x}," \
    || fail "$icon is not a $size PNG: $(file -b "$icon")"
done

# The metainfo, desktop entry and icons as installed fit together.
appstreamcli validate-tree --no-net --strict --no-color "$prefix" \
  || fail "appstreamcli does not accept the installed tree"

mkdir "$SCRATCH/elsewhere"
start_xvfb
play_and_close "$prefix/bin/hookfin" "$SCRATCH/elsewhere" "$close_window"

# Through a symbolic link, as a packager's /usr/games link would call it.
mkdir "$SCRATCH/links"
ln -s "$prefix/bin/hookfin" "$SCRATCH/links/hookfin"
play_and_close "$SCRATCH/links/hookfin" "$SCRATCH/elsewhere" "$close_window"

data_dir=$(dirname "$(find "$prefix" -name 04B_19.ttf -print -quit)")
rm "$data_dir/04B_19.ttf"
status=0
(cd "$SCRATCH/elsewhere" && SDL_AUDIODRIVER=dummy "$prefix/bin/hookfin") 2>"$SCRATCH/missing.err" || status=$?
cat "$SCRATCH/missing.err"
[ "$status" -eq 1 ] || fail "a missing font gave status $status, not 1"
grep -q '^hookfin: cannot load "04B_19.ttf": ' "$SCRATCH/missing.err" \
  || fail "a missing font did not give the one-line start-up error"
[ "$(wc -l <"$SCRATCH/missing.err")" -eq 1 ] || fail "the start-up error is more than one line"
echo "installed game: ok"

#!/bin/sh
# Puts Hookfin in the desktop's menu for this user: a menu entry that starts
# the game from this folder, and its icon. Run it again after moving the
# folder; `./install-menu-entry.sh --remove` takes both out again.
set -e
self=$(readlink -f -- "$0" 2>/dev/null) || self=$0
here=$(CDPATH= cd -- "$(dirname -- "$self")" && pwd -P)
data=${XDG_DATA_HOME:-$HOME/.local/share}
entry=$data/applications/hookfin.desktop
icon=$data/icons/hicolor/64x64/apps/hookfin.png
if [ "${1:-}" = --remove ]; then
  rm -f -- "$entry" "$icon"
  echo "removed $entry and $icon"
  exit 0
fi
mkdir -p -- "$(dirname -- "$entry")" "$(dirname -- "$icon")"
cp -- "$here/hookfin.png" "$icon"
# Exec takes the launcher's path quoted, as the desktop entry rules ask (a
# folder name may hold spaces, quotes or a per cent sign).
quoted=$(printf '%s' "$here/hookfin" | sed 's/[\\"`$]/\\\\&/g; s/%/%%/g')
while IFS= read -r line; do
  case $line in
    Exec=*) printf 'Exec="%s"\n' "$quoted" ;;
    *) printf '%s\n' "$line" ;;
  esac
done <"$here/hookfin.desktop" >"$entry"
echo "installed $entry and $icon"

#!/usr/bin/env bash
# The Windows zip as Explorer and a player see it: hookfin.exe carries an
# icon group with the sizes Windows picks from (Explorer, the taskbar, the
# title bar), version information naming the game and this version, and a
# manifest declaring per-monitor DPI awareness (without it Windows stretches
# the window on a scaled screen, blurred and taller than the screen); and the
# zip holds every file of the shipped media list, the window icon with them.
#   windows_program.sh ZIP VERSION MEDIA_FILES (scripts/media-files)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
zip=$1 version=$2 shipped=$3

[ -f "$zip" ] || fail "no $zip: run scripts/windows first"
command -v wrestool >/dev/null && command -v icotool >/dev/null \
  || fail "wrestool and icotool (icoutils) are not installed: run scripts/windows first"

make_scratch
(cd "$SCRATCH" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
exe=$SCRATCH/hookfin/hookfin.exe
[ -f "$exe" ] || fail "no hookfin/hookfin.exe in the zip"

wrestool -l "$exe" >"$SCRATCH/resources"
cat "$SCRATCH/resources"
for kind in group_icon version; do
  grep -q "\[type=$kind " "$SCRATCH/resources" || fail "hookfin.exe has no $kind resource"
done
grep -q -- '^--type=24 ' "$SCRATCH/resources" || fail "hookfin.exe has no manifest"

# The icon group: the sizes Windows asks for at 100 % to 200 % scaling.
wrestool -x --type=14 -o "$SCRATCH/hookfin.ico" "$exe"
icotool -l "$SCRATCH/hookfin.ico" >"$SCRATCH/icons"
for size in 16 32 48 256; do
  grep -q -- "--width=$size --height=$size " "$SCRATCH/icons" || fail "the icon group lacks ${size}x$size"
done

# Version information: UTF-16 text, one string a line once converted.
wrestool -x --raw --type=16 "$exe" | iconv -f UTF-16LE -t UTF-8 2>/dev/null \
  | tr -c '[:print:]' '\n' | grep -v '^$' >"$SCRATCH/version" || true
for pair in "ProductName Hookfin" "ProductVersion $version" "FileVersion $version" \
            "OriginalFilename hookfin.exe"; do
  grep -A1 -x "${pair%% *}" "$SCRATCH/version" | grep -qxF "${pair#* }" \
    || fail "the version information lacks ${pair%% *} = ${pair#* }"
done
grep -qx 'FileDescription' "$SCRATCH/version" || fail "the version information has no description"
grep -qx 'LegalCopyright' "$SCRATCH/version" || fail "the version information names no licence"

# The manifest: per-monitor DPI awareness, and the Windows versions the game
# was made for (10 and 11 among them).
wrestool -x --raw --type=24 "$exe" >"$SCRATCH/manifest"
grep -q '<dpiAwareness[^>]*>PerMonitorV2' "$SCRATCH/manifest" || fail "the manifest declares no per-monitor DPI awareness"
grep -q '<dpiAware[^>]*>true/pm<' "$SCRATCH/manifest" || fail "the manifest declares no DPI awareness for Windows 8.1"
grep -qi 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' "$SCRATCH/manifest" \
  || fail "the manifest does not name Windows 10 and 11"

# The media the game ships with, as the install rules have them.
"$shipped" game >"$SCRATCH/shipped"
while read -r file; do
  [ -f "$SCRATCH/hookfin/$file" ] || fail "the zip lacks $file"
done <"$SCRATCH/shipped"
[ -f "$SCRATCH/hookfin/icons/hookfin.png" ] || fail "the zip lacks the window icon"
echo "windows program: ok"

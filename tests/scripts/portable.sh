#!/usr/bin/env bash
# The portable Linux archives that scripts/portable writes (build/portable),
# checked as players get them. Run by ctest (tests/portable.cmake):
#   portable.sh contents ARCH                  what the archive holds, the
#        symbol versions, run paths and libraries every file asks for
#   portable.sh libraries_from_the_archive     on this machine, which has
#        Debian 12's own SDL2 family installed, the running game has mapped
#        the archive's libraries and no other SDL
#   portable.sh damaged_unpack                 a library missing: one line
#        naming it, status 1
#   portable.sh bare_root_headless             the amd64 game in the bare
#        Debian 11 root, unpacked under a name with spaces and accents and
#        started from another folder, with SDL's dummy video and no sound
#        at all: it plays, says once that it is silent, and ends with 0
#   portable.sh bare_root_window WxH CLOSE_WINDOW   the same on an Xvfb of
#        that size reached over TCP from inside the root: the window fits
#        the screen, the sea moves, the window made the whole screen shows
#        the whole playfield centred on black, and closing the window ends
#        it with 0
#   portable.sh bare_root_arm64                the arm64 game in the bare
#        arm64 root under qemu-user, with the dummy drivers
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "$here/../.." && pwd)
source "$here/lib.sh"
source "$tree/packaging/portable/debian11.sh"
out=$tree/build/portable
case_name=${1:-}
shift || true

archive_of() {  # archive_of ARCH
  case $1 in amd64) echo "$out/hookfin-linux-x86_64.tar.gz" ;; arm64) echo "$out/hookfin-linux-aarch64.tar.gz" ;; esac
}
root_of() {  # root_of ARCH: the bare root scripts/portable made
  local root
  root=$(cat "$out/root-$1" 2>/dev/null) || fail "no bare $1 root: run scripts/portable"
  [ -d "$root/usr/lib" ] || fail "the bare $1 root $root is gone: run scripts/portable"
  echo "$root"
}
unpack() {  # unpack ARCH INTO: the archive unpacked into the folder INTO
  local archive
  archive=$(archive_of "$1")
  [ -f "$archive" ] || fail "no $archive: run scripts/portable"
  mkdir -p "$2"
  tar -xzf "$archive" -C "$2"
}
# The five SDL libraries the game brings, by the names it asks for.
BUNDLED=(libSDL2-2.0.so.0 libSDL2_image-2.0.so.0 libSDL2_mixer-2.0.so.0 libSDL2_ttf-2.0.so.0 libSDL2_gfx-1.0.so.0)

# Waits until PID has mapped its program, then prints the files it maps.
mapped_files() {
  local pid=$1 i
  for i in $(seq 200); do
    grep -q 'hookfin.bin' "/proc/$pid/maps" 2>/dev/null && grep -q 'libSDL2_gfx' "/proc/$pid/maps" && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended at once"
    sleep 0.05
  done
  awk '$6 ~ /^\// { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' "/proc/$pid/maps" | sort -u
}

# Ends the game as a desktop session's end does (SIGTERM) and checks status 0.
end_with_status_0() {
  local pid=$1 status=0
  kill -0 "$pid" 2>/dev/null || { cat "$SCRATCH/game.err" >&2; fail "the game stopped by itself"; }
  kill -TERM "$pid"
  wait "$pid" || status=$?
  GAME_PID=
  [ "$status" -eq 0 ] || { cat "$SCRATCH/game.err" >&2; fail "the game ended with status $status"; }
}

# A folder name a player may well have: spaces and letters beyond ASCII.
ODD_FOLDER='Mes jeux/Spiele für Ünterwegs'

case $case_name in
contents)
  arch=$1
  skip_unless_tools objdump readelf file
  make_scratch
  unpack "$arch" "$SCRATCH"
  [ "$(ls -A "$SCRATCH")" = hookfin ] || fail "the archive holds more than one folder: $(ls -A "$SCRATCH")"
  tar -tzvf "$(archive_of "$arch")" | awk '$2 != "0/0" { bad = 1; print } END { exit bad }' \
    || fail "entries not owned by root (above)"
  folder=$SCRATCH/hookfin
  for file in hookfin hookfin.bin README.txt hookfin.desktop hookfin.png install-menu-entry.sh \
              Hookfin.sh port.json README.md screenshot.png licenses/Hookfin.txt \
              licenses/SDL2.txt licenses/SDL2_image.txt licenses/SDL2_mixer.txt licenses/SDL2_ttf.txt \
              licenses/SDL2_gfx.txt licenses/FreeType.txt; do
    [ -s "$folder/$file" ] || fail "the archive lacks hookfin/$file"
  done
  "$tree/scripts/media-files" game >"$SCRATCH/media"
  [ -s "$SCRATCH/media" ] || fail "the media manifest lists nothing for the game"
  while read -r media; do
    cmp -s "$tree/media/$media" "$folder/$media" || fail "hookfin/$media is not the committed media file"
  done <"$SCRATCH/media"
  for program in hookfin Hookfin.sh install-menu-entry.sh hookfin.bin; do
    [ -x "$folder/$program" ] || fail "hookfin/$program is not executable"
  done
  /usr/bin/python3 -m json.tool "$folder/port.json" >/dev/null || fail "port.json is not JSON"
  machine=$([ "$arch" = amd64 ] && echo x86-64 || echo aarch64)
  # Every program and library: the right machine, stripped, nothing newer
  # than glibc 2.31 and GCC 10's C++ runtime, and only the C library and
  # the archive's own libraries asked for.
  elves=("$folder/hookfin.bin")
  for lib in "${BUNDLED[@]}"; do
    [ -f "$folder/lib/$lib" ] || fail "hookfin/lib/$lib is missing"
    elves+=("$folder/lib/$lib")
  done
  [ "$(ls "$folder/lib" | wc -l)" -eq ${#BUNDLED[@]} ] || fail "lib/ holds more than the SDL2 family: $(ls "$folder/lib")"
  for elf in "${elves[@]}"; do
    name=${elf#"$folder"/}
    description=$(file -b "$elf")
    case $description in *"$machine"*) ;; *) fail "$name is not for $machine: $description" ;; esac
    case $description in *", stripped"*) ;; *) fail "$name is not stripped: $description" ;; esac
    newest() { objdump -T "$elf" | { grep -o "$1_[0-9.]*" || true; } | sed "s/^$1_//" | sort -V | tail -n1; }
    glibc=$(newest GLIBC) glibcxx=$(newest GLIBCXX)
    [ -z "$glibc" ] || [ "$(printf '%s\n2.31\n' "$glibc" | sort -V | tail -n1)" = 2.31 ] \
      || fail "$name asks for GLIBC_$glibc"
    [ -z "$glibcxx" ] || [ "$(printf '%s\n3.4.28\n' "$glibcxx" | sort -V | tail -n1)" = 3.4.28 ] \
      || fail "$name asks for GLIBCXX_$glibcxx"
    echo "$name: GLIBC_${glibc:-none}, GLIBCXX_${glibcxx:-none}"
    for needed in $(readelf -d "$elf" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
      case " ${BUNDLED[*]} " in *" $needed "*) continue ;; esac
      case $needed in libc.so.6 | libm.so.6 | libdl.so.2 | libpthread.so.0 | librt.so.1 | ld-linux-*) ;;
        *) fail "$name needs $needed, which the archive does not bring" ;; esac
    done
  done
  readelf -d "$folder/hookfin.bin" | grep -q 'RUNPATH.*\[\$ORIGIN/lib\]' \
    || fail "hookfin.bin has no \$ORIGIN/lib run path: $(readelf -d "$folder/hookfin.bin" | grep -i path)"
  echo "contents of the $arch archive: ok"
  ;;

libraries_from_the_archive)
  make_scratch
  ls /usr/lib/*/libSDL2-2.0.so.0 >/dev/null 2>&1 || echo "note: this machine has no SDL2 of its own"
  unpack amd64 "$SCRATCH/unpacked"
  (cd / && exec env -u LD_LIBRARY_PATH SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$SCRATCH/unpacked/hookfin/hookfin") \
    >"$SCRATCH/game.out" 2>"$SCRATCH/game.err" &
  GAME_PID=$!
  mapped=$(mapped_files "$GAME_PID")
  printf '%s\n' "$mapped" | grep -i 'sdl\|freetype\|libstdc' || true
  for lib in "${BUNDLED[@]}"; do
    grep -qxF "$SCRATCH/unpacked/hookfin/lib/$lib" <<<"$mapped" || fail "the game has not mapped the archive's $lib"
  done
  outside=$(grep -i 'libsdl\|libfreetype\|libstdc++' <<<"$mapped" | grep -vF "$SCRATCH/unpacked/hookfin/lib/" || true)
  [ -z "$outside" ] || fail "the game mapped libraries from outside the archive:"$'\n'"$outside"
  end_with_status_0 "$GAME_PID"
  echo "every SDL library the game loaded came from the archive"
  ;;

damaged_unpack)
  make_scratch
  unpack amd64 "$SCRATCH"
  rm "$SCRATCH/hookfin/lib/libSDL2_ttf-2.0.so.0"
  status=0
  (cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$SCRATCH/hookfin/hookfin") >"$SCRATCH/out" 2>"$SCRATCH/err" || status=$?
  cat "$SCRATCH/err"
  [ "$status" -eq 1 ] || fail "a missing library ended the game with status $status, not 1"
  [ "$(wc -l <"$SCRATCH/err")" -eq 1 ] || fail "not one line on the error stream"
  grep -q "lib/libSDL2_ttf-2.0.so.0 is missing" "$SCRATCH/err" || fail "the line does not name the missing library"
  [ ! -s "$SCRATCH/out" ] || fail "the game wrote to its output"
  echo "a damaged unpack: one line, status 1"
  ;;

bare_root_headless | bare_root_window)
  # The window needs what every desktop has, the X11 client libraries: a
  # copy of the bare root with those and nothing else.
  if [ "$case_name" = bare_root_headless ]; then
    root=$(root_of amd64)
    absent=(-name 'libSDL2*' -o -name 'libX11*' -o -name 'libwayland*' -o -name 'libpulse*' -o -name 'libasound*')
  else
    root=$(root_of desktop-amd64)
    [ -f "$root/usr/lib/x86_64-linux-gnu/libX11.so.6" ] || fail "the desktop root has no libX11"
    absent=(-name 'libSDL2*' -o -name 'libwayland*' -o -name 'libpulse*' -o -name 'libasound*')
  fi
  for dir in usr/lib/x86_64-linux-gnu usr/lib; do
    found=$(find "$root/$dir" -maxdepth 1 \( "${absent[@]}" \) | head -n1)
    [ -z "$found" ] || fail "the root holds $found"
  done
  make_scratch
  # The unpack lives inside the root, as a player's home folder would.
  inside=$(mktemp -d "$root/tmp/hookfin-test.XXXXXX")
  trap 'cleanup_scratch; rm -rf "$inside"' EXIT
  unpack amd64 "$inside/$ODD_FOLDER"
  launcher=${inside#"$root"}/$ODD_FOLDER/hookfin/hookfin
  mkdir -p "$inside/elsewhere"
  elsewhere=${inside#"$root"}/elsewhere
  if [ "$case_name" = bare_root_headless ]; then
    # No audio driver named: the root has no sound library at all.
    (cd / && debian11_command "$root" -- sh -c 'cd "$1" && SDL_VIDEODRIVER=dummy exec "$2"' sh "$elsewhere" "$launcher" \
      && exec "${DEBIAN11_COMMAND[@]}") \
      >"$SCRATCH/game.out" 2>"$SCRATCH/game.err" &
    GAME_PID=$!
    mapped=$(mapped_files "$GAME_PID")
    sleep 3
    end_with_status_0 "$GAME_PID"
    cat "$SCRATCH/game.err"
    [ "$(wc -l <"$SCRATCH/game.err")" -eq 1 ] || fail "not one line about the missing sound"
    grep -qi 'sound\|audio' "$SCRATCH/game.err" || fail "the line does not say the game is silent"
    echo "plays in a bare Debian 11 root, silent, from an odd folder name: ok"
    exit 0
  fi
  size=$1 close_window=$2
  skip_unless_tools Xvfb xwd xdotool
  # A display reached over TCP, as from another machine or container.
  : >"$SCRATCH/display"
  Xvfb -displayfd 3 -listen tcp -ac -screen 0 "${size}x24" 3>"$SCRATCH/display" 2>"$SCRATCH/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$SCRATCH/display" ] && break; sleep 0.05; done
  number=$(head -n1 "$SCRATCH/display")
  [ -n "$number" ] || fail "Xvfb did not start"
  export DISPLAY=:$number
  (cd / && debian11_command "$root" -- sh -c 'cd "$1" && DISPLAY=127.0.0.1:$3 SDL_AUDIODRIVER=dummy exec "$2"' \
    sh "$elsewhere" "$launcher" "$number" && exec "${DEBIAN11_COMMAND[@]}") >"$SCRATCH/game.out" 2>"$SCRATCH/game.err" &
  GAME_PID=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Hookfin$' | head -n1) || true
  [ -n "$window" ] || { cat "$SCRATCH/game.err" >&2; fail "no Hookfin window within 30 s"; }
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "window ${WIDTH}x$HEIGHT at $X,$Y on a ${size} screen"
  screen_w=${size%x*} screen_h=${size#*x}
  [ "$WIDTH" -le "$screen_w" ] && [ "$HEIGHT" -le "$screen_h" ] && [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] \
    && [ $((X + WIDTH)) -le "$screen_w" ] && [ $((Y + HEIGHT)) -le "$screen_h" ] \
    || fail "the window does not fit the screen"
  # The playfield's proportions, 490 x 765, within a pixel.
  [ $(( (WIDTH * 765 - HEIGHT * 490) ** 2 )) -le $(( 765 * 765 )) ] || fail "the window lost the playfield's proportions"
  xwd -silent -id "$window" >"$SCRATCH/first.xwd"
  sleep 0.5
  xwd -silent -id "$window" >"$SCRATCH/second.xwd"
  cmp -s "$SCRATCH/first.xwd" "$SCRATCH/second.xwd" && fail "the sea does not move"
  colours=$(/usr/bin/convert "$SCRATCH/second.xwd" -format '%k' info: 2>/dev/null || echo 0)
  [ "$colours" -gt 8 ] || fail "the window shows $colours colours, not the sea"
  echo "the sea moves ($colours colours)"
  # Without a desktop (SDL's KMSDRM driver on a handheld) the window is the
  # whole screen: the playfield is shown whole, centred on black, the height
  # deciding on a 4:3 screen and the width on a square one.
  case $size in
    640x480) field=(166 307) ;;
    720x720) field=(129 461) ;;
    *) fail "no whole-screen picture known for $size" ;;
  esac
  xdotool windowmove "$window" 0 0 windowsize "$window" "$screen_w" "$screen_h"
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" -eq "$screen_w" ] && [ "$HEIGHT" -eq "$screen_h" ] || fail "the window did not take the screen: ${WIDTH}x$HEIGHT"
  xwd -silent -id "$window" >"$SCRATCH/whole.xwd"
  brightest_column() {  # brightest_column X: the brightest value of the screen's column X, 0 to 1
    /usr/bin/convert "$SCRATCH/whole.xwd" -crop "1x$screen_h+$1+0" +repage -format '%[fx:maxima]' info:
  }
  left=${field[0]} right=$((field[0] + field[1] - 1))
  for column in $((left - 1)) $((right + 1)); do
    [ "$(brightest_column "$column")" = 0 ] || fail "column $column is not black: the playfield is not ${field[1]} wide at $left"
  done
  for column in "$left" "$right"; do
    [ "$(brightest_column "$column")" != 0 ] || fail "column $column is black: the playfield does not reach it"
  done
  for row in 0 $((screen_h - 1)); do
    [ "$(/usr/bin/convert "$SCRATCH/whole.xwd" -crop "${field[1]}x1+$left+$row" +repage -format '%[fx:maxima]' info:)" != 0 ] \
      || fail "row $row is black: the playfield does not fill the height"
  done
  echo "on the whole screen the playfield fills columns $left to $right"
  "$close_window" --timeout 20 "$GAME_PID" >"$SCRATCH/window.out" || { cat "$SCRATCH/game.err" >&2; fail "the window did not close"; }
  status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=
  [ "$status" -eq 0 ] || { cat "$SCRATCH/game.err" >&2; fail "closing the window ended the game with $status"; }
  [ ! -s "$SCRATCH/game.err" ] || { cat "$SCRATCH/game.err" >&2; fail "the game wrote to its error stream"; }
  echo "plays on X11 over TCP from a bare Debian 11 root on a $size screen: ok"
  ;;

bare_root_arm64)
  root=$(root_of arm64)
  skip_unless_tools qemu-aarch64-static
  [ -z "$(find "$root/usr/lib" -name 'libSDL2*' | head -n1)" ] || fail "the bare arm64 root has SDL"
  make_scratch
  unpack arm64 "$SCRATCH/$ODD_FOLDER"
  folder=$SCRATCH/$ODD_FOLDER/hookfin
  # This machine runs no arm64 program by itself, so the launcher's shell
  # cannot hand over to the game: qemu starts the game as the launcher would.
  (cd "$folder" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy qemu-aarch64-static -L "$root" ./hookfin.bin) \
    >"$SCRATCH/game.out" 2>"$SCRATCH/game.err" &
  GAME_PID=$!
  mapped=$(mapped_files "$GAME_PID")
  for lib in "${BUNDLED[@]}"; do
    grep -qxF "$folder/lib/$lib" <<<"$mapped" || fail "the arm64 game has not mapped the archive's $lib"
  done
  sleep 5
  end_with_status_0 "$GAME_PID"
  [ ! -s "$SCRATCH/game.err" ] || { cat "$SCRATCH/game.err" >&2; fail "the game wrote to its error stream"; }
  echo "the arm64 game plays in a bare Debian 11 arm64 root under qemu-user: ok"
  ;;

*)
  echo "usage: $0 contents ARCH | libraries_from_the_archive | damaged_unpack | bare_root_headless | bare_root_window WxH CLOSE_WINDOW | bare_root_arm64" >&2
  exit 2
  ;;
esac

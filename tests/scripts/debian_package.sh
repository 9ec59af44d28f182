#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it as dpkg and apt see it:
# name, section, the SDL2 runtime libraries among its dependencies (which apt
# can satisfy on this system, in a dry run), its file list, and as lintian
# judges it (no error, no warning). Then unpacks it
# into a scratch root (the machine's own /usr stays untouched; the libraries
# come from the system) and plays the unpacked launcher under Xvfb until its
# window is closed.
#   debian_package.sh BUILD_DIR VERSION CLOSE_WINDOW_TOOL [ARCH EMULATOR...]
# A cross build's package (ARCH, arm64 say) is played by its game program
# started through EMULATOR (qemu-user), from the unpacked data folder as the
# launcher would; its libraries come from the system's multiarch tree.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
build_dir=$1 version=$2 close_window=$3
arch=${4:-$(dpkg --print-architecture)}
emulator=("${@:5}")
skip_unless_tools cpack dpkg-deb dpkg-shlibdeps dpkg Xvfb lintian ${emulator[0]:+"${emulator[0]}"}
[ -f "$build_dir/CPackConfig.cmake" ] || fail "no build in $build_dir (for $arch: scripts/$arch makes it)"

make_scratch
(cd "$SCRATCH" && cpack --config "$build_dir/CPackConfig.cmake" -B "$SCRATCH/out") >"$SCRATCH/cpack.log" 2>&1 \
  || { cat "$SCRATCH/cpack.log"; fail "cpack failed"; }
deb=$SCRATCH/out/hookfin_${version}_$arch.deb
[ -f "$deb" ] || { ls "$SCRATCH/out"; fail "no $(basename "$deb")"; }

dpkg-deb -I "$deb"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = hookfin ] || fail "package name is $(field Package)"
[ "$(field Section)" = games ] || fail "section is $(field Section)"
[ "$(field Architecture)" = "$arch" ] || fail "architecture is $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
depends=$(field Depends)
# One package name a line, versions and alternatives' bars dropped.
depends_names=$(printf '%s\n' "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/ //g')
for lib in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 \
           libsdl2-ttf-2.0-0 libsdl2-gfx-1.0-0; do
  grep -qxF "$lib" <<<"$depends_names" || fail "Depends lacks $lib: $depends"
done
# No -dev package: a player needs only the runtime libraries.
if grep -q -- '-dev$' <<<"$depends_names"; then fail "Depends names a -dev package: $depends"; fi

# apt, which a player installs it with, can satisfy those dependencies here
# (a dry run: nothing is installed).
if command -v apt-get >/dev/null 2>&1; then
  apt-get install -s "$deb" >"$SCRATCH/apt.log" 2>&1 \
    || { cat "$SCRATCH/apt.log"; fail "apt cannot install the package"; }
  # (Where this very version is installed already, apt only says so; a
  # foreign architecture's package is named with it.)
  grep -Eq "^Inst hookfin(:$arch)? |^hookfin(:$arch)? is already the newest version" "$SCRATCH/apt.log" \
    || { cat "$SCRATCH/apt.log"; fail "apt would not install hookfin"; }
fi

dpkg-deb -c "$deb" >"$SCRATCH/contents"
for path in ./usr/games/hookfin ./usr/share/hookfin/04B_19.ttf ./usr/share/hookfin/icons/hookfin.png \
            ./usr/share/applications/hookfin.desktop ./usr/share/metainfo/io.github.hookfin.hookfin.metainfo.xml \
            ./usr/share/man/man6/hookfin.6.gz ./usr/share/doc/hookfin/copyright ./usr/share/doc/hookfin/changelog.gz \
            ./usr/share/icons/hicolor/48x48/apps/hookfin.png; do
  grep -q " $path\$" "$SCRATCH/contents" || fail "the package lacks $path"
done

# Debian's own judge of a package: any error or warning fails (as root it
# needs to be told that is meant).
lintian_options=(--fail-on error,warning --no-tag-display-limit)
[ "$(id -u)" -ne 0 ] || lintian_options+=(--allow-root)
lintian "${lintian_options[@]}" "$deb" >"$SCRATCH/lintian.log" 2>&1 || { cat "$SCRATCH/lintian.log"; fail "lintian rejects the package"; }
if grep -E '^[EW]: ' "$SCRATCH/lintian.log"; then fail "lintian reports the errors or warnings above"; fi

dpkg-deb -x "$deb" "$SCRATCH/root"
# The installed README's relative links, and those of what it links to, lead
# to files of the package.
broken=$(broken_links "$SCRATCH/root/usr/share/doc/hookfin")
[ -z "$broken" ] || fail "links in /usr/share/doc/hookfin lead nowhere:"$'\n'"$broken"
mkdir "$SCRATCH/elsewhere"
start_xvfb
if [ ${#emulator[@]} -eq 0 ]; then
  play_and_close "$SCRATCH/root/usr/games/hookfin" "$SCRATCH/elsewhere" "$close_window"
else
  # The emulated game starts in seconds, not at once.
  printf '#!/bin/sh\nexec %s "%s"\n' "${emulator[*]}" "$SCRATCH/root/usr/libexec/hookfin/hookfin" \
    >"$SCRATCH/emulated-game"
  chmod +x "$SCRATCH/emulated-game"
  play_and_close "$SCRATCH/emulated-game" "$SCRATCH/root/usr/share/hookfin" "$close_window" 120
fi
echo "debian package: ok"

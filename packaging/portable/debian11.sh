# Debian 11 (bullseye, glibc 2.31, GCC 10) roots for the portable Linux
# archives, made once per machine in the cache (scripts/cache-folder.sh) and
# shared by every checkout. Sourced by scripts/portable and by the
# `portable` tier's scripts.
#
#   debian11_bare_root ARCH ROOT FINAL WORK   a bare root, debootstrap's
#        minbase and nothing more: no SDL, X or sound library. For arm64 the
#        packages are only unpacked (--foreign): this machine runs no arm64
#        program by itself, and qemu-user needs only the files.
#   debian11_desktop_root BARE ROOT FINAL WORK  the amd64 bare root BARE
#        plus the X11 client libraries, as on any desktop (no SDL, no sound)
#   debian11_build_root BARE ROOT FINAL WORK  the amd64 bare root BARE plus
#        GCC 10, the aarch64 cross compilers and, for both architectures, the
#        headers of what SDL loads at run time (X11, Wayland, EGL, KMSDRM,
#        PulseAudio, ALSA, D-Bus, udev).
#   debian11_run ROOT [SHARED_FOLDER...] -- COMMAND...   runs COMMAND inside
#        ROOT (chroot), in the caller's working folder, with each SHARED_FOLDER
#        (and that folder) seen at its own path there; the mounts live in a
#        mount namespace of their own and end with the command.

DEBIAN11_MIRROR=http://deb.debian.org/debian

# The build root's packages, for the machine's own architecture; the arm64
# ones are the same names with :arm64, but for what is the same for both.
DEBIAN11_BUILD_TOOLS=(g++ g++-aarch64-linux-gnu cmake make pkg-config xz-utils libwayland-bin wayland-protocols)
DEBIAN11_BUILD_HEADERS=(
  libc6-dev libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxss-dev libxxf86vm-dev
  libxfixes-dev libxkbcommon-dev libwayland-dev libegl-dev libgles-dev libdrm-dev libgbm-dev
  libpulse-dev libasound2-dev libdbus-1-dev libudev-dev
)

debian11_bare_root() {
  local arch=$1 root=$2 final=$3 work=$4
  local foreign=()
  [ "$arch" = "$(dpkg --print-architecture)" ] || foreign=(--foreign)
  mkdir -p "$root$final"
  echo "== a bare Debian 11 root for $arch (debootstrap, a few minutes) =="
  debootstrap --variant=minbase --arch="$arch" "${foreign[@]}" bullseye "$root$final" "$DEBIAN11_MIRROR" \
    >"$work/debootstrap.log" 2>&1 || { tail -n 30 "$work/debootstrap.log" >&2; return 1; }
  # The downloaded packages are not part of the root.
  rm -f "$root$final"/var/cache/apt/archives/*.deb
}

# The X11 client libraries every Linux desktop has, which SDL loads: a
# desktop's root, still with no SDL and no sound library.
DEBIAN11_DESKTOP_LIBRARIES=(libx11-6 libxext6 libxcursor1 libxi6 libxrandr2 libxss1 libxfixes3 libxrender1)

debian11_desktop_root() {
  local bare=$1 root=$2 final=$3 work=$4
  local dest=$root$final
  echo "== a Debian 11 desktop's root: the bare one with the X11 client libraries =="
  mkdir -p "$(dirname "$dest")"
  cp -a "$bare" "$dest"
  cp /etc/resolv.conf "$dest/etc/resolv.conf"
  (cd / && debian11_run "$dest" -- sh -c '
    set -e
    apt-get -q update
    DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends "$@"
    apt-get clean
    rm -rf /var/lib/apt/lists/*' sh "${DEBIAN11_DESKTOP_LIBRARIES[@]}") >"$work/apt.log" 2>&1 \
    || { tail -n 40 "$work/apt.log" >&2; return 1; }
}

debian11_build_root() {
  local bare=$1 root=$2 final=$3 work=$4
  local dest=$root$final
  echo "== the Debian 11 build root: GCC 10 and SDL's headers (a few minutes) =="
  mkdir -p "$(dirname "$dest")"
  cp -a "$bare" "$dest"
  cp /etc/resolv.conf "$dest/etc/resolv.conf"
  local packages=("${DEBIAN11_BUILD_TOOLS[@]}" "${DEBIAN11_BUILD_HEADERS[@]}") header
  for header in "${DEBIAN11_BUILD_HEADERS[@]}"; do packages+=("$header:arm64"); done
  (cd / && debian11_run "$dest" -- sh -c '
    set -e
    dpkg --add-architecture arm64
    apt-get -q update
    DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends "$@"
    apt-get clean' sh "${packages[@]}") >"$work/apt.log" 2>&1 \
    || { tail -n 40 "$work/apt.log" >&2; return 1; }
}

debian11_run() {
  debian11_command "$@" || return
  "${DEBIAN11_COMMAND[@]}"
}

# The command line debian11_run runs, in the array DEBIAN11_COMMAND, for a
# caller that execs it (the process is then the command's own).
debian11_command() {
  local root=$1
  shift
  local shared=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do shared+=("$(cd "$1" && pwd -P)"); shift; done
  [ "${1:-}" = -- ] || { echo "debian11_run: no -- before the command" >&2; return 2; }
  shift
  DEBIAN11_COMMAND=(unshare --mount --propagation private bash -c '
    set -e
    root=$1 count=$2 here=$3
    shift 3
    for ((i = 0; i < count; i++)); do
      mkdir -p "$root$1"
      mount --bind "$1" "$root$1"
      shift
    done
    mount --rbind /dev "$root/dev"
    mount -t proc proc "$root/proc"
    exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
      SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-}" sh -c "cd \"\$0\" && exec \"\$@\"" "$here" "$@"
  ' bash "$root" "${#shared[@]}" "$PWD" "${shared[@]}" "$@")
}

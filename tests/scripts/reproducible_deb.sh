#!/usr/bin/env bash
# Builds the Debian package twice from copies of the source tree, as two
# packagers would: in different folders, at different times, under another
# umask, time zone and locale. The two packages must be the same bytes; when
# they are not, diffoscope (if installed) shows where they differ.
#   reproducible_deb.sh SOURCE_DIR VERSION
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source_dir=$1 version=$2
skip_unless_tools cmake cpack dpkg-shlibdeps

make_scratch
# The working tree as it is, less its builds and git's own files; the files'
# times are kept, or with --touch are the copy's time, as in a fresh clone.
copy_sources() {
  mkdir -p "$1"
  tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$1" -xf - ${2:+"$2"}
}

# build_once SOURCE BUILD UMASK TZ LOCALE: configures, builds and packs as a
# packager's shell would, and leaves the package in BUILD/out.
build_once() {
  local source=$1 build=$2
  (
    umask "$3"
    export TZ=$4 LC_ALL=$5 LANG=$5
    cmake -S "$source" -B "$build" -DHOOKFIN_BUILD_TESTS=OFF -DHOOKFIN_BUILD_BENCH=OFF
    cmake --build "$build" -j2
    cd "$build" && cpack -B "$build/out"
  ) >"$build.log" 2>&1 || { cat "$build.log"; fail "the build in $build failed"; }
}

deb=hookfin_${version}_$(dpkg --print-architecture).deb
copy_sources "$SCRATCH/a/hookfin"
build_once "$SCRATCH/a/hookfin" "$SCRATCH/a/hookfin/build" 022 UTC C
# Another folder of another length, built out of the tree, a while later.
sleep 2
copy_sources "$SCRATCH/second/place/src" --touch
build_once "$SCRATCH/second/place/src" "$SCRATCH/elsewhere-build" 002 Pacific/Kiritimati C.UTF-8

first=$SCRATCH/a/hookfin/build/out/$deb second=$SCRATCH/elsewhere-build/out/$deb
[ -f "$first" ] && [ -f "$second" ] || fail "cpack wrote no $deb"
if ! cmp -s "$first" "$second"; then
  if command -v diffoscope >/dev/null 2>&1; then
    diffoscope --no-progress --text - "$first" "$second" | head -n 200 || true
  fi
  fail "two builds of $deb differ"
fi
echo "$deb: the same $(stat -c %s "$first") bytes from both builds"

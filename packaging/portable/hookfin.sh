#!/bin/sh
# Starts Hookfin from the folder it was unpacked in, wherever that is (any
# name, spaces and accents included) and whatever folder it is started
# from: the game reads its media there and finds its libraries in lib/.
self=$(readlink -f -- "$0" 2>/dev/null) || self=$0
here=$(CDPATH= cd -- "$(dirname -- "$self")" && pwd -P) || exit 1
cd -- "$here" || exit 1
# A damaged unpack says what is missing in one line instead of the dynamic
# loader's message.
for file in hookfin.bin @HOOKFIN_LIBRARIES@; do
  case $file in hookfin.bin) path=$file ;; *) path=lib/$file ;; esac
  if [ ! -f "$path" ]; then
    echo "hookfin: $here/$path is missing; unpack the whole archive again" >&2
    exit 1
  fi
done
exec ./hookfin.bin "$@"

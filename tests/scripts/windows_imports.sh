#!/usr/bin/env bash
# Every program in the Windows zip (hookfin.exe and each DLL) imports only
# DLLs that Windows itself ships or that lie beside it in the zip: a player
# needs nothing else installed (no MinGW runtime, no C++ runtime).
#   windows_imports.sh ZIP
set -euo pipefail
source "$(dirname "$0")/lib.sh"
zip=$1
objdump=x86_64-w64-mingw32-objdump

[ -f "$zip" ] || fail "no $zip: run scripts/windows first"
command -v "$objdump" >/dev/null || fail "$objdump is not installed: run scripts/windows first"

# Part of every 64-bit Windows since Windows 7.
system_dlls=" kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll ole32.dll oleaut32.dll"
system_dlls+=" imm32.dll winmm.dll version.dll setupapi.dll msvcrt.dll cfgmgr32.dll hid.dll "

make_scratch
(cd "$SCRATCH" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
folder=$SCRATCH/hookfin
[ -f "$folder/hookfin.exe" ] || fail "no hookfin/hookfin.exe in the zip"

shipped=" $(cd "$folder" && ls -- *.dll 2>/dev/null | tr '[:upper:]' '[:lower:]' | tr '\n' ' ') "
checked=0
for program in "$folder"/hookfin.exe "$folder"/*.dll; do
  [ -f "$program" ] || continue
  imports=$("$objdump" -p "$program" | awk '/DLL Name:/ { print tolower($3) }')
  [ -n "$imports" ] || fail "$(basename "$program"): no imports found (not a Windows program?)"
  for dll in $imports; do
    case "$system_dlls$shipped" in
      *" $dll "*) ;;
      *) fail "$(basename "$program") needs $dll, which is neither Windows' own nor in the zip" ;;
    esac
  done
  echo "$(basename "$program"): $(echo $imports)"
  checked=$((checked + 1))
done
echo "imports of $checked programs: ok"

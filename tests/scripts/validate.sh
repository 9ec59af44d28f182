#!/usr/bin/env bash
# Lets the freedesktop, AppStream and manual-page tools judge the packaging
# files. Any message at all, not only an error, fails the test.
#   validate.sh desktop|metainfo|manpage FILE
set -uo pipefail
source "$(dirname "$0")/lib.sh"

kind=$1 file=$2
case $kind in
  desktop)
    skip_unless_tools desktop-file-validate
    output=$(desktop-file-validate "$file" 2>&1) ;;
  metainfo)
    skip_unless_tools appstreamcli
    # --no-net: the screenshot URL is checked for form only, never fetched.
    output=$(appstreamcli validate --no-net --strict --pedantic --no-color "$file" 2>&1) \
      && output=$(printf '%s\n' "$output" | grep -v '^✔ Validation was successful' || true) ;;
  manpage)
    skip_unless_tools man groff
    # The check Debian's lintian runs, then groff's own with every warning.
    output=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
      man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
    groff_output=$(groff -man -z -ww "$file" 2>&1)
    output=$(printf '%s\n%s' "$output" "$groff_output" | sed '/^$/d') ;;
  *)
    fail "unknown kind: $kind" ;;
esac
status=$?
if [ $status -ne 0 ] || [ -n "$output" ]; then
  printf '%s\n' "$output"
  fail "$file: the validator is not content (status $status)"
fi
echo "$file: valid"

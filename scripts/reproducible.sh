# Release files that are the same bytes from every build of one commit
# (docs/packaging.md). Sourced by scripts/web, scripts/windows and scripts/portable; the CMake
# build takes the same time from scripts/source-date-epoch.

# pack_zip ZIP FOLDER FILE...: packs the FILES (paths relative to FOLDER, in
# the order given) into ZIP, replacing it. Each entry gets the changelog's
# time, read as UTC (zip keeps local times), and mode 644, or 755 where it
# was executable, whatever the umask; no owners or extra time fields (-X),
# no folder entries (-D). The stamping is done on copies, so the build's own
# files keep their times and later builds stay incremental.
pack_zip() {
  local zip=$1 folder=$2 epoch stage
  shift 2
  epoch=$(scripts/source-date-epoch)
  stage=$(mktemp -d)
  (
    trap 'rm -rf "$stage"' EXIT
    cd "$folder"
    cp --parents -- "$@" "$stage"
    cd "$stage"
    chmod u=rwX,go=rX -- "$@"
    touch -d "@$epoch" -- "$@"
    rm -f "$zip"
    TZ=UTC LC_ALL=C zip -q -X -D "$zip" -- "$@"
  )
}

# pack_tar_gz ARCHIVE FOLDER TOP: packs FOLDER/TOP (a folder) into the
# gzipped tar ARCHIVE, replacing it: entries in C order, owned by root, with
# the changelog's time, modes 644 or 755 (folders and programs) whatever
# the umask, and no name or time in the gzip header.
pack_tar_gz() {
  local archive=$1 folder=$2 top=$3 epoch
  epoch=$(scripts/source-date-epoch)
  (
    cd "$folder"
    LC_ALL=C tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
      --mtime="@$epoch" --mode='u=rwX,go=rX' -cf - "$top" | gzip -n -9 >"$archive.part"
  )
  mv "$archive.part" "$archive"
}

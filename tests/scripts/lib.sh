# Shared by the package tests. Sourced by bash scripts.

# ctest treats this status as "skipped".
SKIP=77

# In the asan build, leaks that system libraries keep until exit are not the
# game's (no effect on a build without the sanitizer).
# Same suppressions as the window tests use.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0:suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/support/lsan_system_libs.supp"

skip_unless_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed"
      exit "$SKIP"
    fi
  done
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A scratch folder removed on exit, with an Xvfb server stopped on exit too.
make_scratch() {
  SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/hookfin-test.XXXXXX")
  XVFB_PID=
  trap 'cleanup_scratch' EXIT
}

cleanup_scratch() {
  if [ -n "${GAME_PID:-}" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill "$GAME_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$SCRATCH"
}

# Starts a private Xvfb on a free display number and exports DISPLAY.
start_xvfb() {
  local fifo_file="$SCRATCH/display"
  : >"$fifo_file"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 640x800x24 3>"$fifo_file" 2>"$SCRATCH/xvfb.log" &
  XVFB_PID=$!
  local i
  for i in $(seq 100); do
    if [ -s "$fifo_file" ]; then
      export DISPLAY=":$(head -n1 "$fifo_file")"
      return 0
    fi
    sleep 0.05
  done
  cat "$SCRATCH/xvfb.log" >&2
  fail "Xvfb did not start"
}

# Runs LAUNCHER from the folder RUN_DIR under the private X server with the
# dummy audio driver (and SDL's own choice of video driver, as on a desktop,
# whatever the test run sets), closes its window with WM_DELETE_WINDOW through
# CLOSE_WINDOW (which also requires the window icon, and returns once the game
# has ended), and checks that the game ended by itself with status 0 and
# printed nothing. TIMEOUT (20 s unless given) is how long the window may
# take to show.
play_and_close() {
  local launcher=$1 run_dir=$2 close_window=$3 timeout=${4:-20}
  (cd "$run_dir" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$launcher") >"$SCRATCH/game.out" 2>"$SCRATCH/game.err" &
  GAME_PID=$!
  if ! "$close_window" --timeout "$timeout" --require-icon "$GAME_PID" >"$SCRATCH/window.out"; then
    cat "$SCRATCH/game.err" >&2
    fail "the game did not show its window or did not end when asked to close it"
  fi
  cat "$SCRATCH/window.out"
  grep -qx 'window "Hookfin"' "$SCRATCH/window.out" || fail "the window is not titled Hookfin"
  # close_window returned once the game had ended: this only collects its
  # status.
  local status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=
  cat "$SCRATCH/game.out" "$SCRATCH/game.err"
  [ "$status" -eq 0 ] || fail "the game ended with status $status after its window was closed"
  [ ! -s "$SCRATCH/game.err" ] || fail "the game wrote to its error stream"
  echo "closed with status 0"
}

# Prints "FILE: LINK" for each relative link of the Markdown files in FOLDER
# (and below) that names no file there; web and mail links and anchors
# within a page are not followed.
broken_links() {
  local doc link target
  while IFS= read -r -d '' doc; do
    { grep -o '\]([^)# ]*' "$doc" || true; } | cut -c3- | while IFS= read -r link; do
      case $link in '' | *:*) continue ;; esac
      target=$(dirname "$doc")/$link
      [ -f "$target" ] || echo "${doc#"$1"/}: $link"
    done
  done < <(find "$1" -name '*.md' -print0 | sort -z)
}

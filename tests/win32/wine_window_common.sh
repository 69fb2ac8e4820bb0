# Sourced by the Wine window checks: a scratch folder $work removed at the end
# with the game ($pid), fail() to note a failure in $failed, and find_window.

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Waits up to a minute (a busy machine may take a while to start Wine) for the
# game's window: win. Without one, says why and ends the check.
find_window() {
  win=
  i=0
  while [ -z "$win" ] && [ $i -lt 600 ]; do
    win=$(xdotool search --onlyvisible --name 'Ver\. 1\.55k' 2>/dev/null | head -1)
    [ -z "$win" ] && sleep 0.1
    i=$((i + 1))
  done
  [ -n "$win" ] && return 0
  fail "no window appeared within a minute"
  kill -0 "$pid" 2>/dev/null || { wait "$pid"; echo "the game has ended with $?"; }
  grep -v '^ALSA' "$work/game.log"
  exit 1
}

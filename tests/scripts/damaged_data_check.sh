#!/bin/sh
# The real game in SDL's offscreen window, each run in a copy of the game
# directory with one file damaged as a player's disk or download would: it
# plays on and says what it left out, or its start-up box names the file and
# closes by itself (--frames). Never a crash or a hang.
# Usage: damaged_data_check.sh GAME_DIR   (no window or sound card needed)
set -u

game=$(cd "${1:?usage: damaged_data_check.sh GAME_DIR}" && pwd)
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/rt"
chmod 700 "$work/rt"
failed=0
fail() {
  echo "FAIL: $case: $*"
  cat "$work/log.txt"
  failed=1
}

# CASE STATUS PATTERN (may be empty): a fresh directory, damaged by damage(), run for 120
# frames; the status and a line of standard error are what the player gets.
run() {
  rm -rf "$work/dir"
  mkdir -p "$work/dir"
  cp -r "$game/data" "$game/stage" "$work/dir/"
  ln -s "$game/midi" "$work/dir/midi"
  ln -s "$game/wall" "$work/dir/wall"
  printf '[Graphic]\r\nWindowMode=1\r\n' >"$work/dir/block.ini"
  damage "$work/dir"
  XDG_RUNTIME_DIR="$work/rt" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$game/tabiwaru" --dir "$work/dir" --frames 120 >"$work/log.txt" 2>&1 &
  pid=$!
  i=0
  while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    [ $i -gt 1200 ] && { fail "the run did not end"; kill -9 "$pid"; break; }
    sleep 0.1
  done
  wait "$pid"
  status=$?
  pid=
  [ "$status" -eq "$2" ] || fail "status $status, not $2"
  [ -z "$3" ] || grep -q "$3" "$work/log.txt" || fail "standard error does not say '$3'"
  echo "damaged_data_check: $case: status $status"
}

case="an archive cut short"
damage() { truncate -s 1300 "$1/stage/hanabi.bt2"; }
run "$case" 0 "a damaged theme is left out of the list: .*hanabi.bt2"

case="an archive of zeros"
damage() { head -c 2599 /dev/zero >"$1/stage/hanabi.bt2"; }
run "$case" 0 "a damaged theme is left out of the list: .*hanabi.bt2"

case="a block.ini of random bytes"
damage() { head -c 3000 /dev/urandom >"$1/block.ini"; }
run "$case" 0 ""
# Read as it stands: the settings the game found none of are added at the end.
grep -aq "^Slider=" "$work/dir/block.ini" || fail "the settings are not written beside the bytes"

case="a sheet cut short"
damage() { truncate -s 20000 "$1/data/150font.bmp"; }
run "$case" 1 "150font.bmp: truncated pixel data"

case="a sheet of one byte"
damage() { head -c 1 /dev/zero >"$1/data/150block.bmp"; }
run "$case" 1 "150block.bmp"

case="a wave cut inside its header"
damage() { truncate -s 30 "$1/data/1up.wav"; }
run "$case" 1 "1up.wav"

case="every wave cut inside its samples"
damage() { for w in "$1"/data/*.wav; do truncate -s 100 "$w"; done; }
run "$case" 0 ""

[ $failed -eq 0 ] && echo "damaged_data_check: ok"
exit $failed

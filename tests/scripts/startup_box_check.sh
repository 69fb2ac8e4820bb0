#!/bin/sh
# The real game in SDL's offscreen window, its data incomplete: with --frames
# the start-up's message box closes by itself and the run ends, its text on
# standard error. (A player's run keeps the box until it is answered.)
# Usage: startup_box_check.sh GAME_DIR   (no window or sound card needed)
set -u

game=$(cd "${1:?usage: startup_box_check.sh GAME_DIR}" && pwd)
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/dir/data" "$work/rt"
chmod 700 "$work/rt"
ln -s "$game/stage" "$work/dir/stage"
cp "$game"/data/*.bmp "$work/dir/data/"  # the sheets, but no sound

XDG_RUNTIME_DIR="$work/rt" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$game/tabiwaru" --dir "$work/dir" --frames 10 >"$work/log.txt" 2>&1 &
pid=$!
# A guard against a box that never closes, far beyond its few seconds.
i=0
while kill -0 "$pid" 2>/dev/null; do
  i=$((i + 1))
  if [ $i -gt 1200 ]; then
    echo "FAIL: the run with --frames did not end: its message box waits"
    cat "$work/log.txt"
    exit 1
  fi
  sleep 0.1
done
wait "$pid"
status=$?
pid=
cat "$work/log.txt"
[ "$status" -eq 1 ] || { echo "FAIL: status $status, not 1"; exit 1; }
grep -q "lacks .*1up.wav" "$work/log.txt" || { echo "FAIL: the missing files are not named"; exit 1; }
grep -q "必要なBMP、Waveファイルが見つかりません。" "$work/log.txt" || { echo "FAIL: the box's text is not on standard error"; exit 1; }
echo "startup_box_check: ok"

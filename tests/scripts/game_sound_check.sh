#!/bin/sh
# The game itself under Xvfb: stage 1 of 2424v03 played with mouse clicks on
# SDL's disk audio driver must sound, music and effects, without reaching full
# scale; with no sound device at all it must run silently to the end.
# Usage: game_sound_check.sh GAME_DIR   (exit 77: skipped)
set -u

game=${1:?usage: game_sound_check.sh GAME_DIR}

if [ "${2:-}" != "--inside" ]; then
  for tool in xvfb-run xdotool sox; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "game_sound_check: $tool is missing, skipped"
      exit 77
    fi
  done
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  export ASAN_OPTIONS
  unset SDL_VIDEODRIVER
  exec xvfb-run -a -s '-screen 0 1024x768x24' sh "$0" "$game" --inside
fi

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A lock of its own: another copy of the game running on this machine (a
# second test run) would otherwise end this one at once as a second instance.
XDG_RUNTIME_DIR=$work
export XDG_RUNTIME_DIR
# A game directory of its own, so that block.ini and the records go there.
for d in data stage midi wall; do ln -s "$game/$d" "$work/$d"; done
printf '[Graphic]\r\nWindowMode=1\r\nVGA=1\r\n[Audio]\r\nBGM=17\r\n' >"$work/block.ini"

# Waits up to a minute for the game to end by itself; its exit status.
finish() {
  i=0
  while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    [ $i -gt 600 ] && { fail "the game did not end after its frames"; kill "$pid"; break; }
    sleep 0.1
  done
  wait "$pid"
  status=$?
  pid=
  return $status
}

# Seconds of sound the disk driver has written so far (16-bit stereo, 44.1 kHz), in tenths.
captured() { echo $(($(wc -c <"$work/out.raw" 2>/dev/null || echo 0) / 17640)); }

# A value of sox's stats for the raw capture, optionally trimmed: stat NAME [START LENGTH].
stat() {
  name=$1
  shift
  sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/out.raw" -n ${1:+trim "$1" "$2"} stats 2>&1 |
    sed -n "s/^$name  *\([-0-9.]*\).*/\1/p"
}

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" \
  "$game/tabiwaru" --dir "$work" --seed 1 --frames 216000 --warp 2424v03 1 >"$work/log.txt" 2>&1 &
pid=$!
# A loaded two-core machine may take a while to show the window: up to a minute.
i=0
wid=
while [ -z "$wid" ] && [ $i -lt 600 ] && kill -0 "$pid" 2>/dev/null; do
  wid=$(xdotool search --pid "$pid" --name 'Ver\. 1\.55k' 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  i=$((i + 1))
  sleep 0.1
done
echo "waited $((i / 10)).$((i % 10)) s for the game's window"
[ -n "$wid" ] || { cat "$work/log.txt"; fail "no game window after $((i / 10)) s"; exit 1; }
# The clicks go to a window that has the focus (the game lets input through
# from its first activation on), after a stretch of music alone to measure.
# (A window not shown yet refuses the focus: ask again until it has it.)
i=0
while [ "$(xdotool getwindowfocus 2>/dev/null)" != "$wid" ] && [ $i -lt 600 ]; do
  xdotool windowfocus "$wid" 2>/dev/null
  i=$((i + 1))
  sleep 0.1
done
[ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ] || { fail "the window never got the focus"; exit 1; }
i=0
while [ "$(captured)" -lt 15 ] && [ $i -lt 600 ]; do
  i=$((i + 1))
  sleep 0.1
done
first=$(captured)
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 320)) $((Y + 240))
# Clicks held a tenth of a second, as a hand gives them.
for n in 1 2 3 4 5 6 7 8; do
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.5
done
# Ended as a desktop ends it (SIGTERM comes as a close), once the clicks are
# played and written: however slow the machine, they fall inside the game.
sleep 1
kill -TERM "$pid"
finish || fail "the game with sound ended with status $status"

# The second before the first click: music alone.
music=$(stat 'RMS lev dB' "$(((first - 10) / 10)).$(((first - 10) % 10))" 1.0)
loudest=$(stat 'RMS Pk dB')
peak=$(stat 'Pk lev dB')
echo "music alone: RMS $music dB; with the effects: loudest RMS $loudest dB; peak $peak dB"
[ -n "$music" ] && [ -n "$peak" ] && [ -n "$loudest" ] || { fail "no sound was written"; exit 1; }
awk "BEGIN { exit !($music > -40) }" || fail "the music is not audible ($music dB)"
awk "BEGIN { exit !($loudest > $music + 6) }" || fail "the effects are not heard over the music"
awk "BEGIN { exit !($peak < -0.2) }" || fail "the sound reaches full scale (peak $peak dB)"

SDL_AUDIODRIVER=nonexistent "$game/tabiwaru" --dir "$work" --seed 1 --frames 120 --warp 2424v03 1 \
  >"$work/log.txt" 2>&1 &
pid=$!
finish || { cat "$work/log.txt"; fail "without a sound device the game ended with status $status"; }

[ $failed -eq 0 ] || exit 1
echo "game_sound_check: ok"
exit 0

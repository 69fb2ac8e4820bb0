#!/bin/sh
# The Windows game in a real window under Wine and Xvfb: the caption, the
# window's size, a second copy ending at once, the window showing the game's
# own picture, W to full screen and back, the mouse moving the bar through
# raw input, and Alt+F4 ending the game in order.
# Usage: wine_window_check.sh WINDOWS_GAME_DIR OUTPUT_DIR   (exit 77: skipped)
set -u

game=${1:?usage: wine_window_check.sh WINDOWS_GAME_DIR OUTPUT_DIR}
outdir=${2:?usage: wine_window_check.sh WINDOWS_GAME_DIR OUTPUT_DIR}
caption='たびわる Ver. 1.55k+'
wine=${WINE:-wine}

if [ "${3:-}" != "--inside" ]; then
  for tool in "$wine" xvfb-run xdotool import compare; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "wine_window_check: $tool is missing, skipped"
      exit 77
    fi
  done
  exec xvfb-run -a -s '-screen 0 1024x768x24 -noreset' sh "$0" "$game" "$outdir" --inside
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

cp -r "$game" "$work/game"
printf '[Graphic]\r\nWindowMode=1\r\nVGA=1\r\n' >"$work/game/block.ini"
mkdir -p "$outdir"

# Where the bar stands when nobody moves it.
$wine "$work/game/tabiwaru.exe" --headless --warp 2424v03 1 --frames 200 --dump-state "Z:$work/still.json" 2>/dev/null
still=$(sed -n 's/.*"BarX": \([0-9-]*\).*/\1/p' "$work/still.json")

# The window is centred on the screen: the pointer starts inside it, so that
# confining it does not move it.
xdotool mousemove 512 384
$wine "$work/game/tabiwaru.exe" --warp 2424v03 1 --frames 3000 --dump-state "Z:$work/moved.json" \
  >"$work/game.log" 2>&1 &
pid=$!

# A busy machine may take a while to start Wine.
win=
i=0
while [ -z "$win" ] && [ $i -lt 600 ]; do
  win=$(xdotool search --onlyvisible --name 'Ver\. 1\.55k' 2>/dev/null | head -1)
  [ -z "$win" ] && sleep 0.1
  i=$((i + 1))
done
if [ -z "$win" ]; then
  fail "no window appeared within a minute"
  kill -0 "$pid" 2>/dev/null || { wait "$pid"; echo "the game has ended with $?"; }
  grep -v '^ALSA' "$work/game.log"
  exit 1
fi

name=$(xdotool getwindowname "$win")
[ "$name" = "$caption" ] || fail "caption is '$name', not '$caption'"
size=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[ "$size" = "640x480" ] || fail "window is $size, not 640x480"

# A second copy ends at once, without a window of its own.
start=$(date +%s)
timeout 60 $wine "$work/game/tabiwaru.exe" --warp 2424v03 1 >"$work/second.log" 2>&1
code=$?
[ $code -eq 0 ] || fail "the second copy ended with $code"
[ $(($(date +%s) - start)) -le 30 ] || fail "the second copy took more than 30 s to end"
count=$(xdotool search --onlyvisible --name 'Ver\. 1\.55k' 2>/dev/null | wc -l)
[ "$count" -eq 1 ] || fail "$count windows with the caption, not 1"

# The blocks fly in, then the ball waits on the bar: a still picture. The
# screenshot key (P) saves the game's picture; the window must show the same.
sleep 4
xdotool windowfocus "$win" 2>/dev/null
xdotool key --window "$win" p
i=0
while [ ! -f "$work/game/snap0.bmp" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
import -window "$win" "$work/window.png"
cp "$work/window.png" "$outdir/wine-window.png"
if [ -f "$work/game/snap0.bmp" ]; then
  differ=$(compare -metric AE "$work/window.png" "$work/game/snap0.bmp" null: 2>&1 | cut -d' ' -f1)
  # A few pixels may change between the two (the pointer, an animation).
  [ "${differ%.*}" -le 3000 ] 2>/dev/null || fail "the window differs from the game's picture in $differ pixels"
else
  fail "P saved no snap0.bmp"
fi

# W: full screen is a borderless window over the whole screen; W again: back.
xdotool key --window "$win" w
sleep 2
full=$(xdotool getwindowgeometry "$win" | tr '\n' ' ')
case "$full" in
  *"Position: 0,0"*"Geometry: 1024x768"*) ;;
  *) fail "full screen is not the whole 1024x768 screen: $full" ;;
esac
import -window root "$work/full.png"
cp "$work/full.png" "$outdir/wine-fullscreen.png"
xdotool key --window "$win" w
sleep 2
size=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[ "$size" = "640x480" ] || fail "back in a window it is $size, not 640x480"
xdotool mousemove 512 384

# Raw mouse motion moves the bar to the right.
for n in 1 2 3 4 5; do
  xdotool mousemove_relative -- 40 0
  sleep 0.1
done
sleep 1
xdotool key --window "$win" alt+F4
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 1200 ]; do sleep 0.1; i=$((i + 1)); done
if kill -0 "$pid" 2>/dev/null; then
  fail "Alt+F4 did not end the game"
else
  wait "$pid"
  code=$?
  pid=
  [ $code -eq 0 ] || fail "the game ended with $code"
fi
moved=$(sed -n 's/.*"BarX": \([0-9-]*\).*/\1/p' "$work/moved.json" 2>/dev/null)
if [ -z "$moved" ] || [ -z "$still" ]; then
  fail "no state dump to read the bar from"
elif [ "$moved" -le "$still" ]; then
  fail "the bar is at $moved after moving the mouse right, at $still without"
fi
grep -q 'WindowMode=1' "$work/game/block.ini" || fail "block.ini was not written back on the way out"

[ $failed -eq 0 ] && echo "wine_window_check: ok (caption, 640x480, second copy, picture, full screen, mouse, Alt+F4)"
exit $failed

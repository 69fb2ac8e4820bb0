#!/bin/sh
# The Windows game in a real window under Wine and Xvfb: the caption, the
# window's opening size, a second copy ending at once, the window showing the
# game's own picture, W to full screen and back, the player's size kept across
# W, the mouse moving the bar through raw input, and Alt+F4 ending the game in
# order; at the next start, the player's size again and whole-number scaling
# in the window and full screen; a click without a pause opening a title item.
# Usage: wine_window_check.sh WINDOWS_GAME_DIR OUTPUT_DIR   (exit 77: skipped)
set -u

game=${1:?usage: wine_window_check.sh WINDOWS_GAME_DIR OUTPUT_DIR}
outdir=${2:?usage: wine_window_check.sh WINDOWS_GAME_DIR OUTPUT_DIR}
caption='たびわる Ver. 1.55k+'
wine=${WINE:-wine}

if [ "${3:-}" != "--inside" ]; then
  for tool in "$wine" xvfb-run xdotool xprop import compare; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "wine_window_check: $tool is missing, skipped"
      exit 77
    fi
  done
  exec xvfb-run -a -s '-screen 0 1024x768x24 -noreset' sh "$0" "$game" "$outdir" --inside
fi

. "$(dirname "$0")/wine_window_common.sh"

cp -r "$game" "$work/game"
# The 320x240 resolution: a window of the resolution's size would be 320x240.
printf '[Graphic]\r\nWindowMode=1\r\nVGA=0\r\n' >"$work/game/block.ini"
mkdir -p "$outdir"
# A panel along the bottom, as desktops have: the usable area is 1024x700, so
# the window, with its frame, fits it twice (640x480), not three times.
xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA 0,0,1024,700

# Whether the window's client area becomes WIDTHxHEIGHT within ten seconds.
expect_size() {
  i=0
  while :; do
    size=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
    [ "$size" = "$1" ] && return 0
    i=$((i + 1))
    [ $i -gt 100 ] && break
    sleep 0.1
  done
  fail "$2: the window is $size, not $1"
}

# P saves the game's picture as snapN.bmp: its name once it is there.
snapshot() {
  xdotool windowfocus "$win" 2>/dev/null
  xdotool key --window "$win" p
  i=0
  while [ ! -f "$work/game/snap$1.bmp" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  [ -f "$work/game/snap$1.bmp" ] || fail "P saved no snap$1.bmp"
}

# Whether the picture at GEOMETRY of SHOT is the game's snapshot SNAP scaled by
# PERCENT; a few pixels may change between the two (the pointer, an animation).
expect_picture() {
  convert "$work/game/$2" -scale "$4%" "$work/want.png" &&
    convert "$1" -crop "$3" +repage "$work/got.png" || { fail "$5: no picture to compare"; return; }
  differ=$(compare -metric AE "$work/got.png" "$work/want.png" null: 2>&1 | cut -d' ' -f1)
  [ "${differ%.*}" -le 3000 ] 2>/dev/null || fail "$5: the picture differs from the game's in $differ pixels"
}

# Whether every pixel of each GEOMETRY of SHOT is black.
expect_black() {
  shot=$1 what=$2
  shift 2
  for g in "$@"; do
    max=$(convert "$shot" -crop "$g" +repage -format '%[max]' info: 2>/dev/null)
    [ "$max" = 0 ] || fail "$what: $g is not all black"
  done
}

# Where the bar stands when nobody moves it.
$wine "$work/game/tabiwaru.exe" --headless --warp 2424v03 1 --frames 200 --dump-state "Z:$work/still.json" 2>/dev/null
still=$(sed -n 's/.*"BarX": \([0-9-]*\).*/\1/p' "$work/still.json")

# Alt+F4 ends the game in order.
close_game() {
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
}

# The window is centred on the usable area: the pointer starts inside it, so
# that confining it does not move it.
xdotool mousemove 512 384
$wine "$work/game/tabiwaru.exe" --warp 2424v03 1 --frames 6000 --dump-state "Z:$work/moved.json" \
  >"$work/game.log" 2>&1 &
pid=$!

find_window
name=$(xdotool getwindowname "$win")
[ "$name" = "$caption" ] || fail "caption is '$name', not '$caption'"
expect_size 640x480 "opening in the usable area"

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
snapshot 0
import -window "$win" "$work/window.png"
cp "$work/window.png" "$outdir/wine-window.png"
expect_picture "$work/window.png" snap0.bmp 640x480+0+0 200 "the window"

# W: full screen is a borderless window over the whole screen (not only its
# usable area); W again: back at the picked size, which is not the player's.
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
expect_size 640x480 "back in a window"

# The player's own size, kept across W to full screen and back.
xdotool windowsize "$win" 1000 620
sleep 1
xdotool key --window "$win" w
sleep 2
xdotool key --window "$win" w
sleep 2
expect_size 1000x620 "the player's size after full screen"
xdotool mousemove 512 384

# Raw mouse motion moves the bar to the right.
for n in 1 2 3 4 5; do
  xdotool mousemove_relative -- 40 0
  sleep 0.1
done
sleep 1
close_game
moved=$(sed -n 's/.*"BarX": \([0-9-]*\).*/\1/p' "$work/moved.json" 2>/dev/null)
if [ -z "$moved" ] || [ -z "$still" ]; then
  fail "no state dump to read the bar from"
elif [ "$moved" -le "$still" ]; then
  fail "the bar is at $moved after moving the mouse right, at $still without"
fi
settings=$(tr -d '\r' <"$work/game/block.ini")
case "$settings" in
  *WindowMode=1*) ;;
  *) fail "block.ini was not written back on the way out" ;;
esac
case "$settings" in
  *WindowWidth=1000*WindowHeight=620*) ;;
  *) fail "block.ini does not keep the player's 1000x620" ;;
esac

# The next start: the player's size again, and with IntegerScale=1 every
# pixel of the picture 2 x 2 in the middle (640x480 at 180, 70), black around;
# fitted it would be 826 wide from 87.
sed -i 's/^\[Graphic\]\r$/[Graphic]\r\nIntegerScale=1\r/' "$work/game/block.ini"
$wine "$work/game/tabiwaru.exe" --warp 2424v03 1 --frames 6000 >"$work/game.log" 2>&1 &
pid=$!
find_window
expect_size 1000x620 "the player's size at the next start"
sleep 4
snapshot 1
import -window "$win" "$work/whole.png"
cp "$work/whole.png" "$outdir/wine-whole-number.png"
expect_picture "$work/whole.png" snap1.bmp 640x480+180+70 200 "whole numbers in the window"
expect_black "$work/whole.png" "whole numbers in the window" 180x620+0+0 180x620+820+0 640x70+180+0 640x70+180+550
# Full screen: three times, 960x720 at 32, 24 of the 1024x768 screen.
xdotool key --window "$win" w
sleep 2
import -window root "$work/whole-full.png"
cp "$work/whole-full.png" "$outdir/wine-whole-number-fullscreen.png"
expect_picture "$work/whole-full.png" snap1.bmp 960x720+32+24 300 "whole numbers in full screen"
expect_black "$work/whole-full.png" "whole numbers in full screen" 32x768+0+0 32x768+992+0 960x24+32+0 960x24+32+744
close_game
# The game's own sizes (full screen, the window it opened) are not the player's.
case "$(tr -d '\r' <"$work/game/block.ini")" in
  *WindowWidth=1000*WindowHeight=620*) ;;
  *) fail "the player's 1000x620 was not kept through the next start and full screen" ;;
esac

# A click with no pause between press and release (both within one frame's
# messages) on the title's "}Normal Game" opens the theme select. A first click
# where no item is (the pointer starts at 160, 120) makes sure the window has
# the pointer; the raw motion then puts the game's pointer on the item.
$wine "$work/game/tabiwaru.exe" --trace-scenes "Z:$work/trace.txt" >"$work/game.log" 2>&1 &
pid=$!
find_window
xdotool windowfocus "$win" 2>/dev/null
xdotool click 1
xdotool mousemove_relative -- 4 -4
xdotool click 1
i=0
while ! grep -q SceneThemeSelect "$work/trace.txt" 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
grep -q SceneThemeSelect "$work/trace.txt" 2>/dev/null ||
  fail "a click without a pause on Normal Game did not open the theme select: $(tr '\n' ' ' <"$work/trace.txt" 2>/dev/null)"
close_game

[ $failed -eq 0 ] &&
  echo "wine_window_check: ok (caption, opening size, second copy, picture, full screen, player's size, mouse, Alt+F4, whole numbers, a short click)"
exit $failed

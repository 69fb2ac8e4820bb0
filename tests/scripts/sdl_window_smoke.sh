#!/bin/sh
# The SDL backend in a real window under Xvfb: the title, the picture's colour,
# black borders when the window is widened, desktop full screen with a window
# manager, and keys reaching the form as virtual-key codes; the window's
# opening size, the player's own size (reported, kept across full screen) and
# whole-number scaling.
# Usage: sdl_window_smoke.sh PATH/TO/sdl_smoke   (exit 77: skipped)
set -u

prog=${1:?usage: sdl_window_smoke.sh PATH/TO/sdl_smoke}

if [ "${2:-}" != "--inside" ]; then
  for tool in xvfb-run xdotool import convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "sdl_window_smoke: $tool is missing, skipped"
      exit 77
    fi
  done
  # X and the GL drivers keep memory to the end of the process: not ours to free.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  export ASAN_OPTIONS
  unset SDL_VIDEODRIVER
  xvfb-run -a -s '-screen 0 1024x768x24' sh "$0" "$prog" --inside window || exit 1
  # The same through SDL's framebuffer, where the game's own shared pixels are not used.
  TABI_PRESENT=sdl-framebuffer xvfb-run -a -s '-screen 0 1024x768x24' sh "$0" "$prog" --inside window || exit 1
  if command -v openbox >/dev/null 2>&1; then
    xvfb-run -a -s '-screen 0 1280x720x24' sh "$0" "$prog" --inside fullscreen || exit 1
  else
    echo "sdl_window_smoke: openbox is missing, full screen not checked"
  fi
  exit 0
fi

phase=$3
work=$(mktemp -d)
out="$work/events.txt"
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Waits up to five seconds (or TENTHS tenths) for a line in the program's output.
wait_for() {
  i=0
  while ! grep -qx -- "$1" "$out"; do
    i=$((i + 1))
    [ $i -gt "${2:-50}" ] && return 1
    sleep 0.1
  done
  return 0
}

# The window takes the focus before keys and clicks go to it (a window not
# shown yet refuses it: ask again until it has it, up to a minute).
focus() {
  n=0
  while [ "$(xdotool getwindowfocus 2>/dev/null)" != "$wid" ] && [ $n -lt 600 ]; do
    xdotool windowfocus "$wid" 2>/dev/null
    n=$((n + 1))
    sleep 0.1
  done
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ] || fail "the window never got the focus"
}

# The colour at (x, y) of the whole screen as RRGGBB.
pixel() {
  import -window root "$work/shot.png" &&
    convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -1
}

# Whether a and b differ by at most 6.
close_to() {
  d=$(($1 - $2))
  [ $d -lt 0 ] && d=$((-d))
  [ $d -le 6 ]
}

# Whether RRGGBB is within 6 steps of the expected red, green and blue.
near() {
  [ -n "$1" ] || return 1
  r=$(printf '%d' "0x$(echo "$1" | cut -c1-2)")
  g=$(printf '%d' "0x$(echo "$1" | cut -c3-4)")
  b=$(printf '%d' "0x$(echo "$1" | cut -c5-6)")
  close_to "$r" "$2" && close_to "$g" "$3" && close_to "$b" "$4"
}

# Whether the pixel at (x, y) becomes about (r, g, b) within half a minute
# (a busy machine may take that long to present the next frame).
becomes() {
  i=0
  while [ $i -lt 100 ]; do
    got=$(pixel "$1" "$2")
    near "$got" "$3" "$4" "$5" && return 0
    i=$((i + 1))
    sleep 0.3
  done
  return 1
}

# Waits up to half a minute for the window to be W x H, then sets X, Y,
# WIDTH and HEIGHT; false when it never is.
sized() {
  n=0
  while :; do
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && return 0
    n=$((n + 1))
    [ $n -gt 300 ] && return 1
    sleep 0.1
  done
}

# Waits until the window has this place and size (up to half a minute).
placed() {
  n=0
  while :; do
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$X,$Y,$WIDTH,$HEIGHT" = "$1,$2,$3,$4" ] && return 0
    n=$((n + 1))
    [ $n -gt 300 ] && return 1
    sleep 0.1
  done
}

# Waits until the program has handled every event sent before: a key's
# release comes after them (the window must have the focus).
settle() {
  before=$(grep -c '^keyup 65$' "$out")
  xdotool key a
  n=0
  while [ "$(grep -c '^keyup 65$' "$out")" -le "$before" ]; do
    n=$((n + 1))
    [ $n -gt 300 ] && { fail "the program stopped handling events"; return 1; }
    sleep 0.1
  done
}

# 0x8442FF as 5-6-5 comes back as about (132, 65, 255).
expect_colour() {
  becomes "$1" "$2" 132 65 255 || fail "$3: pixel ($1, $2) is #$got, expected about #8441FF"
}
expect_black() {
  becomes "$1" "$2" 0 0 0 || fail "$3: pixel ($1, $2) is #$got, expected black"
}

start() {
  # Emptied here, not by the child: the last run's "ready" must not pass for this one.
  : >"$out"
  "$prog" --color 8442FF --seconds 60 "$@" >"$out" 2>"$work/stderr.txt" &
  pid=$!
  # A loaded two-core machine may take a while to show the window: up to a minute.
  wait_for ready 600 || { cat "$work/stderr.txt"; fail "the program never presented a frame"; exit 1; }
  echo "waited $((i / 10)).$((i % 10)) s for the first frame"
  # A window manager may map the window later, on a loaded machine much later.
  n=0
  until wid=$(xdotool search --onlyvisible --pid "$pid" --name 'Ver\. 1\.55k' | head -1) && [ -n "$wid" ]; do
    n=$((n + 1))
    [ $n -gt 600 ] && { fail "no window with the game's title"; exit 1; }
    sleep 0.1
  done
}

stop() {
  xdotool key Escape
  i=0
  while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    [ $i -gt 50 ] && { fail "Escape did not end the program"; kill "$pid"; break; }
    sleep 0.1
  done
  wait "$pid" 2>/dev/null
  pid=
}

if [ "$phase" = "window" ]; then
  start --mode 640 480
  name=$(xdotool getwindowname "$wid")
  [ "$name" = "たびわる Ver. 1.55k+" ] || fail "window title is '$name'"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] || fail "window is ${WIDTH}x$HEIGHT, not 640x480"
  expect_colour $((X + 320)) $((Y + 240)) "window centre"
  expect_colour $((X + 2)) $((Y + 2)) "window corner"

  # Widened, the picture keeps its aspect: 640 wide in the middle, black on both sides.
  xdotool windowmove "$wid" 0 0 windowsize "$wid" 1000 480
  sized 1000 480 || fail "widened window is ${WIDTH}x$HEIGHT, not 1000x480"
  expect_black $((X + 90)) $((Y + 240)) "left border"
  expect_black $((X + 910)) $((Y + 240)) "right border"
  expect_colour $((X + 500)) $((Y + 240)) "widened centre"
  expect_colour $((X + 185)) $((Y + 240)) "widened picture's left edge"

  # Keys reach the form as virtual-key codes; the arrows and keypad drive the axes.
  focus
  xdotool key a
  wait_for "keyup 65" || fail "no key-up of A (65)"
  grep -qx "keydown 65" "$out" || fail "no key-down of A (65)"
  xdotool keydown Left
  wait_for "axes -32767 0" || fail "Left held: X not -32767"
  xdotool keydown Right
  wait_for "axes 0 0" || fail "Left and Right held: X not 0"
  xdotool keyup Left
  wait_for "axes 32767 0" || fail "Right held: X not +32767"
  xdotool keyup Right
  xdotool keydown KP_7
  wait_for "axes -32767 -32767" || fail "keypad 7 held: not up-left"
  xdotool keyup KP_7
  xdotool keydown KP_3
  wait_for "axes 32767 32767" || fail "keypad 3 held: not down-right"
  xdotool keyup KP_3
  xdotool key F12 Return
  wait_for "keydown 123" || fail "no F12 (123)"
  wait_for "keydown 13" || fail "no Return (13)"

  # The cursor is confined (relative mode): motion and wheel are deltas since the last poll.
  set -- $( (echo "motion 0 0 0"; grep '^motion ' "$out") | tail -1)
  mx=$2 my=$3 mz=$4
  xdotool mousemove_relative 10 5
  wait_for "motion $((mx + 10)) $((my + 5)) $mz" || fail "mouse moved by (10, 5): not seen"
  xdotool click 4
  wait_for "motion $((mx + 10)) $((my + 5)) $((mz + 120))" || fail "wheel up: not one notch of 120"
  xdotool click 1
  wait_for "mouseup left" || fail "no left button"
  grep -qE '^time [0-9]{1,2}:[0-9]{2}:[0-9]{2}' "$out" || fail "time of day not as hh:mm:ss"
  stop

  # The size the game picks: the largest whole multiple of 320x240 that fits
  # the 1024x768 desktop (no window manager, so no frame around it).
  start --mode 640 480 --opening-size --whole-number
  sized 960 720 || fail "opening window is ${WIDTH}x$HEIGHT, not 960x720"
  # Nobody else places it: centred once it has its size.
  placed 32 24 960 720 || fail "opening window at $X,$Y, not centred at 32,24"
  # The player's 1000x700: reported once; the picture at twice its size in the
  # middle (640x480 at 180, 110), where fitted it would be 933 wide from 33.
  xdotool windowmove "$wid" 0 0 windowsize "$wid" 1000 700
  wait_for "resized 1000 700" || fail "the player's size was not reported"
  sized 1000 700 || fail "the player's window is ${WIDTH}x$HEIGHT, not 1000x700"
  expect_black $((X + 176)) $((Y + 350)) "whole numbers, left border"
  expect_colour $((X + 183)) $((Y + 350)) "whole numbers, picture's left edge"
  expect_black $((X + 500)) $((Y + 106)) "whole numbers, top border"
  expect_colour $((X + 500)) $((Y + 113)) "whole numbers, picture's top edge"
  expect_colour $((X + 816)) $((Y + 586)) "whole numbers, picture's bottom-right corner"
  expect_black $((X + 823)) $((Y + 593)) "whole numbers, past the corner"
  focus
  settle
  [ "$(grep -c '^resized' "$out")" = 1 ] || fail "resized more than once"
  stop

  # Full screen without a window manager covers the screen; W gives a centred window.
  start --mode 640 480 --fullscreen --opening-size
  placed 0 0 1024 768 || fail "full screen without a manager is ${WIDTH}x$HEIGHT at $X,$Y"
  expect_colour 1020 764 "full screen without a manager, bottom-right"
  focus
  xdotool key w
  wait_for windowed || fail "W did not switch to window mode"
  placed 32 24 960 720 || fail "window after full screen is ${WIDTH}x$HEIGHT at $X,$Y"
  stop
else
  openbox >/dev/null 2>&1 &
  wm=$!
  # A window manager marks the root window once it manages it.
  n=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    n=$((n + 1))
    [ $n -gt 600 ] && { fail "openbox never started"; exit 1; }
    sleep 0.1
  done
  # 640x480 on a 1280x720 desktop: 960 wide in the middle, 160 black on each side.
  start --mode 640 480 --fullscreen
  sized 1280 720 || fail "full screen window is ${WIDTH}x$HEIGHT"
  expect_black 80 360 "full screen left border"
  expect_black 1200 360 "full screen right border"
  expect_colour 640 360 "full screen centre"
  expect_colour 170 10 "full screen picture's corner"
  # W as in the game: back to a 640x480 window, then full screen again.
  focus
  xdotool key w
  wait_for windowed || fail "W did not switch to window mode"
  sized 640 480 || fail "window after full screen is ${WIDTH}x$HEIGHT"
  expect_colour $((X + 320)) $((Y + 240)) "window after full screen"
  xdotool key w
  wait_for fullscreen || fail "W did not switch back to full screen"
  sized 1280 720 || fail "full screen again is ${WIDTH}x$HEIGHT"
  expect_black 80 360 "full screen again, left border"
  expect_colour 640 360 "full screen again, centre"
  stop

  # The player's size comes back after full screen; the switches are not the player's.
  start --mode 640 480 --opening-size --whole-number
  focus
  xdotool windowsize "$wid" 800 600
  wait_for "resized 800 600" || fail "the player's size was not reported"
  xdotool key w
  wait_for fullscreen || fail "W did not switch to full screen"
  sized 1280 720 || fail "full screen window is ${WIDTH}x$HEIGHT"
  xdotool key w
  wait_for windowed || fail "W did not switch back to window mode"
  sized 800 600 || fail "the player's window came back as ${WIDTH}x$HEIGHT, not 800x600"
  settle
  [ "$(grep -c '^resized' "$out")" = 1 ] || fail "switching modes was taken for the player's sizing"
  stop
  kill "$wm" 2>/dev/null
fi

if [ $failed -ne 0 ]; then
  echo "--- program output"
  cat "$out" "$work/stderr.txt"
  exit 1
fi
echo "sdl_window_smoke ($phase${TABI_PRESENT:+, $TABI_PRESENT}): ok"
exit 0

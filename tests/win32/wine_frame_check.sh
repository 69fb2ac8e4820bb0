#!/bin/sh
# The Windows game's window on Wine's own desktop, where Wine draws and drags
# the frame as Windows does: F12 frees the mouse, the player drags the frame's
# corner, and block.ini keeps that size; maximising the window changes nothing
# kept.
# Usage: wine_frame_check.sh WINDOWS_GAME_DIR   (exit 77: skipped)
set -u

game=${1:?usage: wine_frame_check.sh WINDOWS_GAME_DIR}
wine=${WINE:-wine}

if [ "${2:-}" != "--inside" ]; then
  for tool in "$wine" xvfb-run xdotool xwininfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "wine_frame_check: $tool is missing, skipped"
      exit 77
    fi
  done
  exec xvfb-run -a -s '-screen 0 1024x768x24 -noreset' sh "$0" "$game" --inside
fi

. "$(dirname "$0")/wine_window_common.sh"

cp -r "$game" "$work/game"
printf '[Graphic]\r\nWindowMode=1\r\nVGA=0\r\n' >"$work/game/block.ini"
# On a 1024x768 desktop the window opens at 960x720.
$wine explorer /desktop=tabiwaru,1024x768 "$work/game/tabiwaru.exe" >"$work/game.log" 2>&1 &
pid=$!

find_window
sleep 2

# The window with its frame, on the desktop (xwininfo: xdotool counts the
# desktop's own place twice for a window inside it): X Y WIDTH HEIGHT.
frame() {
  set -- $(xwininfo -id "$win" | sed -n 's/.*Absolute upper-left [XY]: *//p; s/.*Width: *//p; s/.*Height: *//p')
  X=${1:-0} Y=${2:-0} WIDTH=${3:-0} HEIGHT=${4:-0}
}
frame
right=$((X + WIDTH - 2)) bottom=$((Y + HEIGHT - 2))

# F12 frees the pointer from the picture: it can reach the frame's corner.
xdotool key F12
i=0
while [ "$(xdotool getmouselocation | cut -d' ' -f1-2)" != "x:$right y:$bottom" ] && [ $i -lt 100 ]; do
  xdotool mousemove "$right" "$bottom"
  sleep 0.1
  i=$((i + 1))
done
[ $i -lt 100 ] || fail "after F12 the pointer does not reach the frame"
# The corner dragged 100 left and 50 up, a step at a time as a hand would.
xdotool mousedown 1
sleep 0.2
for n in 1 2 3 4 5; do
  xdotool mousemove $((right - 20 * n)) $((bottom - 10 * n))
  sleep 0.1
done
sleep 0.2
xdotool mouseup 1
sleep 1

# A double click on the caption maximises the window.
frame
xdotool mousemove $((X + 100)) $((Y + 8)) click --repeat 2 --delay 80 1
i=0
while frame && [ "$WIDTH" -lt 1024 ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ "$WIDTH" -ge 1024 ] || fail "a double click on the caption did not maximise the window (${WIDTH}x$HEIGHT)"

xdotool key alt+F4
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
if kill -0 "$pid" 2>/dev/null; then
  fail "Alt+F4 did not end the game"
else
  wait "$pid"
  pid=
fi
case "$(tr -d '\r' <"$work/game/block.ini")" in
  *WindowWidth=860*WindowHeight=670*) ;;
  *) fail "block.ini does not keep the dragged 860x670: $(grep -a Window "$work/game/block.ini" | tr -d '\r' | tr '\n' ' ')" ;;
esac

[ $failed -eq 0 ] && echo "wine_frame_check: ok (dragged size kept, maximised size not)"
exit $failed

#!/bin/sh
# The game itself under Xvfb: a click with no pause between press and release
# (xdotool's click, a touchpad's tap: both within one frame's messages) on each
# item of the title opens it; on "}Quit Game" the game ends.
# Usage: title_click_check.sh GAME_DIR   (exit 77: skipped)
set -u

game=$(cd "${1:?usage: title_click_check.sh GAME_DIR}" && pwd)

if [ "${2:-}" != "--inside" ]; then
  for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "title_click_check: $tool is missing, skipped"
      exit 77
    fi
  done
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  export ASAN_OPTIONS
  unset SDL_VIDEODRIVER
  # An X server on a display number it picks itself: two servers started at
  # once elsewhere on the machine cannot end up sharing one.
  x=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$x/display" >/dev/null 2>&1 &
  server=$!
  i=0
  while [ ! -s "$x/display" ] && [ $i -lt 600 ] && kill -0 $server 2>/dev/null; do
    i=$((i + 1))
    sleep 0.1
  done
  [ -s "$x/display" ] || { echo "FAIL: the X server did not start"; exit 1; }
  DISPLAY=:$(cat "$x/display") sh "$0" "$game" --inside
  status=$?
  kill $server
  wait $server 2>/dev/null
  rm -rf "$x"
  exit $status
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

# A lock and a game directory of its own.
XDG_RUNTIME_DIR=$work
export XDG_RUNTIME_DIR
for d in data stage midi wall; do ln -s "$game/$d" "$work/$d"; done

# Waits up to half a minute for SCENE in the trace (or, for "end", for the game to end).
reached() {
  i=0
  while [ $i -lt 300 ]; do
    if [ "$1" = end ]; then
      kill -0 "$pid" 2>/dev/null || return 0
    else
      grep -q " $1\$" "$work/trace.txt" 2>/dev/null && return 0
    fi
    i=$((i + 1))
    sleep 0.1
  done
  return 1
}

# Starts the game on the title and waits up to a minute for its window: wid.
# The X server now and then refuses a connection on a loaded machine: the game
# then ends at once saying there is no display, and is started again.
start_game() {
  for attempt in 1 2 3; do
    "$game/tabiwaru" --dir "$work" --trace-scenes "$work/trace.txt" >"$work/log.txt" 2>&1 &
    pid=$!
    i=0
    wid=
    while [ -z "$wid" ] && [ $i -lt 600 ] && kill -0 "$pid" 2>/dev/null; do
      wid=$(xdotool search --pid "$pid" --name 'Ver\. 1\.55k' 2>/dev/null | head -1)
      i=$((i + 1))
      [ -z "$wid" ] && sleep 0.1
    done
    [ -n "$wid" ] && return 0
    wait "$pid" 2>/dev/null
    pid=
    grep -q "no display" "$work/log.txt" || return 1
  done
  return 1
}

# The title's items from the game's own table, with the scene each opens.
"$game/tabiwaru-tool" menus >"$work/menus.txt"
for item in "Normal Game:SceneThemeSelect" "Stage Select:SceneThemeSelect" "Record:SceneThemeSelect" \
            "Option:SceneOptions" "Quit Game:end"; do
  label=${item%%:*}
  want=${item#*:}
  # The item's middle, relative to where the game's pointer starts (160, 120).
  set -- $(awk -v l="}$label" '$1 == "SceneTitle" { lab = $6; for (i = 7; i <= NF; i++) lab = lab " " $i
             if (lab == l) print $2 + int($4 / 2) - 160, $3 + int($5 / 2) - 120 }' "$work/menus.txt")
  [ $# = 2 ] || { fail "no item $label on the title"; continue; }
  printf '[Graphic]\r\nWindowMode=1\r\nVGA=1\r\n' >"$work/block.ini"
  rm -f "$work/trace.txt"
  start_game || { cat "$work/log.txt"; fail "no game window"; exit 1; }
  # A window not shown yet refuses the focus: ask again until it has it.
  i=0
  while [ "$(xdotool getwindowfocus 2>/dev/null)" != "$wid" ] && [ $i -lt 600 ]; do
    xdotool windowfocus "$wid" 2>/dev/null
    i=$((i + 1))
    sleep 0.1
  done
  reached SceneTitle || { cat "$work/log.txt"; fail "$label: the title did not come"; }
  # The motion and the click reach the game in this order, however busy it is.
  xdotool mousemove_relative -- "$1" "$2" click 1
  reached "$want" || fail "$label: a click without a pause did not open it: $(tr '\n' ' ' <"$work/trace.txt")"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
done

[ $failed -eq 0 ] && echo "title_click_check: ok (every item of the title opens on a click without a pause)"
exit $failed

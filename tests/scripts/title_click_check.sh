#!/bin/sh
# The game itself under Xvfb: a click with no pause between press and release
# (xdotool's click, a touchpad's tap: both within one frame's messages) on each
# item of the title opens it; on "}Quit Game" the game ends.
# Usage: title_click_check.sh GAME_DIR   (exit 77: skipped)
set -u

game=$(cd "${1:?usage: title_click_check.sh GAME_DIR}" && pwd)

if [ "${2:-}" != "--inside" ]; then
  for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "title_click_check: $tool is missing, skipped"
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
  "$game/tabiwaru" --dir "$work" --trace-scenes "$work/trace.txt" >"$work/log.txt" 2>&1 &
  pid=$!
  i=0
  wid=
  while [ -z "$wid" ] && [ $i -lt 600 ] && kill -0 "$pid" 2>/dev/null; do
    wid=$(xdotool search --pid "$pid" --name 'Ver\. 1\.55k' 2>/dev/null | head -1)
    i=$((i + 1))
    [ -z "$wid" ] && sleep 0.1
  done
  [ -n "$wid" ] || { cat "$work/log.txt"; fail "no game window"; exit 1; }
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

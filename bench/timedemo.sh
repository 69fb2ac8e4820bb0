#!/bin/sh
# Headless timedemo at every resolution setting: records one autoplayed stage,
# then replays it as fast as possible in a game directory of each setting.
# Usage: timedemo.sh GAME_DIR [FRAMES]
set -eu

game=${1:?usage: timedemo.sh GAME_DIR [FRAMES]}
frames=${2:-20000}
game=$(cd "$game" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A game directory that shares the data and has block.ini of its own.
make_dir() {
  mkdir -p "$1"
  for d in data stage midi wall; do ln -s "$game/$d" "$1/$d"; done
  ln -s "$game/tabiwaru" "$1/tabiwaru"
}

make_dir "$work/record"
"$work/record/tabiwaru" --dir "$work/record" --headless --seed 1 --warp 2424v03 1 --autoplay --frames "$frames" \
  --record "$work/demo.txt" >/dev/null

for vga in 0 1 2 3; do
  for stretch in 1 0; do
    [ "$vga" = 0 ] && [ "$stretch" = 0 ] && continue
    dir="$work/vga$vga-$stretch"
    make_dir "$dir"
    printf '[Graphic]\nVGA=%s\nStretch=%s\nScanLine=1\n' "$vga" "$stretch" >"$dir/block.ini"
    case $vga in 0) size=320x240 ;; 1) size=640x480 ;; 2) size=800x600 ;; 3) size=1024x768 ;; esac
    kind=stretched
    [ "$stretch" = 0 ] && kind=centred
    [ "$vga" = 0 ] && kind=
    result=$("$dir/tabiwaru" --dir "$dir" --headless --timedemo "$work/demo.txt" | tail -1)
    printf 'timedemo %-9s %-9s %s\n' "$size" "$kind" "$result"
  done
done

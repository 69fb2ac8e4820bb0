#!/bin/sh
# Draws a theme in the game's stage editor from a list of drawing steps, with
# the keyboard alone, as an author would, and writes what the editor saved as
# stage text: how themes/atelier.stage was made from themes/atelier.draw.
# Usage: draw-stages.sh BUILD_DIR STEPS.draw OUT.stage TITLE AUTHOR
#
# Steps, one a line (# starts a remark; cells are column row, 0..23):
#   stage N              go to stage N (1..16)
#   brush KIND VARIANT SHAPE   SHAPE s single, t tall, w wide
#   mirror               mirror mode on or off
#   rect X0 Y0 X1 Y1     fill the rectangle (a row or a column is a line)
#   point X Y            one block
set -eu
build=${1:?usage: draw-stages.sh BUILD_DIR STEPS.draw OUT.stage TITLE AUTHOR}
steps=${2:?}
out=${3:?}
title=${4:?}
author=${5:?}
name=$(basename "$out" .stage)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game"
cp -r "$build/game/data" "$work/game/"
printf '[Control]\r\nKeyboard=1\r\n' > "$work/game/block.ini"

awk '
  function key(k) { print "press " k; if (++n % 16 == 0) print "wait 1" }
  function moveto(x, y) {
    while (cx < x) { key("Right"); cx++ }
    while (cx > x) { key("Left"); cx-- }
    while (cy < y) { key("Down"); cy++ }
    while (cy > y) { key("Up"); cy-- }
  }
  BEGIN { print "tabiwaru-demo 1"; print "seed 1"; print "fps 60"; print "activate"; print "wait 5"
          cx = 11; cy = 8; stage = 1 }
  { sub(/#.*/, "") }
  NF == 0 { next }
  $1 == "stage" { while (stage < $2) { key("Next"); stage++ } print "wait 1"; next }
  $1 == "brush" {
    key($2); print "keydown Control"; key($3); print "keyup Control"
    key($4 == "t" ? "T" : $4 == "w" ? "W" : "S"); print "wait 1"; next }
  $1 == "mirror" { key("M"); print "wait 1"; next }
  $1 == "point" { moveto($2, $3); key("Space"); print "wait 1"; next }
  $1 == "rect" {
    moveto($2, $3); print "wait 1"; print "keydown Shift"; moveto($4, $5); key("Space"); print "keyup Shift"
    print "wait 1"; next }
  { print "draw-stages: line " NR ": unknown step " $1 > "/dev/stderr"; exit 1 }
  END { print "wait 2"; print "press 113"; print "wait 2"; print "press Y"; print "wait 2"
        print "press Escape"; print "wait 2"; print "press N"; print "wait 2" }
' "$steps" > "$work/draw.demo"

"$build/game/tabiwaru" --headless --dir "$work/game" --edit "$name" --script "$work/draw.demo" >/dev/null
"$build/game/tabiwaru-tool" stage dump "$work/game/stage/$name.bt2" |
  sed "s/^title .*/title \"$title\"/; s/^author .*/author \"$author\"/" > "$out"
echo "draw-stages: $out"

#!/bin/sh
# A record set by a game under --script keeps its replay beside the record
# file; tabiwaru-tool replay verify exits 0 on it, in the game directory and
# on a copy of the records elsewhere, and non-zero when one byte of its score
# claim or one input line is changed, or on another theme archive.
# Usage: replay_verify_check.sh GAME_DIR
set -u
game=${1:?usage: replay_verify_check.sh GAME_DIR}
tool="$game/tabiwaru-tool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "replay_verify_check: $*"
  [ -f "$work/out" ] && cat "$work/out"
  exit 1
}
fresh() {
  mkdir -p "$1/stage"
  cp -r "$game/data" "$1/"
  cp "$game"/stage/*.bt2 "$1/stage/"
}

fresh "$work/rec"
"$game/tabiwaru" --dir "$work/rec" --headless --seed 5 --warp 2424v03 1 --autoplay --frames 3000 \
  --record "$work/input.demo" || fail "the recording failed"
fresh "$work/play"
"$game/tabiwaru" --dir "$work/play" --headless --script "$work/input.demo" || fail "the script failed"
[ -f "$work/play/record/2424v03.brf" ] || fail "the script's game saved no record file"
replay=$(ls "$work/play/record/2424v03/"stage-score-01-*.demo 2>/dev/null)
[ -n "$replay" ] || fail "the stage's best score has no replay"

verifies() { "$tool" replay verify "$@" >"$work/out" 2>&1; }
verifies "$replay" || fail "the replay does not verify"
grep -q "^verified" "$work/out" || fail "the verdict is missing"
# The record file and its replays copied to another place, verified there.
mkdir -p "$work/elsewhere"
cp -r "$work/play/record" "$work/elsewhere/"
verifies "$work/elsewhere/record/2424v03/$(basename "$replay")" --stage "$game/stage" || fail "the copy does not verify"

# One byte of the score claimed: its last digit.
awk '/^claim / { d = substr($6, length($6)); $6 = substr($6, 1, length($6) - 1) (d == "0" ? "1" : "0") } { print }' \
  "$replay" >"$work/score.demo"
cmp -s "$replay" "$work/score.demo" && fail "the score claim was not edited"
verifies "$work/score.demo" && fail "an edited score claim verifies"
# One input line: the second left click a right one.
awk '/^mousedown left/ && ++n == 2 { $0 = "mousedown right" } { print }' "$replay" >"$work/input.demo"
verifies "$work/input.demo" && fail "edited input verifies"
# Another archive of the theme's name.
mkdir -p "$work/other"
cp "$game"/stage/*.bt2 "$work/other/"
printf 'X' >>"$work/other/2424v03.bt2"
verifies "$replay" --stage "$work/other" && fail "the replay verifies on another archive"
grep -q "differs from the one it was recorded with" "$work/out" || fail "the other archive is not named"
echo "replay_verify_check: the record's replay verifies, here and copied elsewhere; an edited claim, edited input and another archive do not"

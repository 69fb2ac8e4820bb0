#!/bin/sh
# The real game, headless, plays a recorded Normal Game as the player's input
# (--script: saves included) that sets a record in a game
# directory whose record file of that theme is the player's own: whole, mode
# 000 for the player, far larger than a record file, or cut by a byte. A file
# that cannot be read keeps every byte and its mode; a damaged one is kept
# beside the book before the new row is saved. As root the game runs as
# another user (nobody), for whom mode 000 means what it means to a player.
# Usage: record_files_check.sh GAME_DIR DEMO   (DEMO: tests/data/demos/title-whole-game.demo)
set -u

game=$(cd "${1:?usage: record_files_check.sh GAME_DIR DEMO}" && pwd)
demo=$(cd "$(dirname "${2:?usage: record_files_check.sh GAME_DIR DEMO}")" && pwd)/$(basename "$2")
tool="$game/tabiwaru-tool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fail=0

as_player() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
  else
    "$@"
  fi
}

# A game directory of the player's (the bundled data shared), and a run of
# the recorded game, which ends a Normal Game of 2424v03 in a name entry.
fresh() {
  rm -rf "$work/dir"
  mkdir -p "$work/dir/record"
  for d in data stage midi wall; do ln -s "$game/$d" "$work/dir/$d"; done
  [ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$work/dir"
  return 0
}
play() {
  as_player env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$game/tabiwaru" --dir "$work/dir" --headless --script "$demo" >"$work/log.txt" 2>&1
}
# Rows of the recorded game's name in a record file's Normal Game by score.
rows() { "$tool" records show "$1" | awk '/^[A-Z]/ { table = $0 } table ~ /by score/ && /BCDEFGH/ { n++ } END { print n + 0 }'; }
no() {
  echo "FAIL: $1"
  cat "$work/log.txt"
  fail=1
}

# The player's file: one game's row.
fresh
play || no "the first game ended with $?"
file="$work/dir/record/2424v03.brf"
cp "$file" "$work/players.brf"
[ "$(rows "$work/players.brf")" -eq 1 ] || no "the recorded game set no record"

for case in whole mode-000 far-larger cut-by-a-byte; do
  fresh
  cp "$work/players.brf" "$file"
  case $case in
    mode-000) chmod 000 "$file" ;;
    far-larger) head -c 2000000 /dev/zero >>"$file" ;;
    cut-by-a-byte) truncate -s -1 "$file" ;;
  esac
  [ "$(id -u)" -eq 0 ] && chown 65534:65534 "$file"
  cp "$work/players.brf" "$work/before.brf"
  [ $case = far-larger ] && head -c 2000000 /dev/zero >>"$work/before.brf"
  [ $case = cut-by-a-byte ] && truncate -s -1 "$work/before.brf"
  mode=$(stat -c %a "$file")
  play || no "$case: the game ended with $?"
  case $case in
    whole)
      [ "$(rows "$file")" -eq 2 ] || no "$case: the new row is not saved beside the player's"
      [ ! -e "$file.damaged" ] || no "$case: a whole file was kept aside"
      ;;
    mode-000 | far-larger)
      [ "$(stat -c %a "$file")" = "$mode" ] || no "$case: its mode changed"
      chmod u+r "$file"
      cmp -s "$file" "$work/before.brf" || no "$case: the player's file was written over"
      grep -q "a record file cannot be read: .*2424v03.brf" "$work/log.txt" || no "$case: the game did not say so"
      grep -q "the records could not be saved: .*2424v03.brf" "$work/log.txt" || no "$case: the refused save is not told"
      [ ! -e "$file.damaged" ] || no "$case: an unread file was kept aside"
      ;;
    cut-by-a-byte)
      cmp -s "$file.damaged" "$work/before.brf" || no "$case: the damaged file is not kept aside whole"
      "$tool" records show "$file" | grep -q "check value ok" || no "$case: the new book is not whole"
      [ "$(rows "$file")" -eq 1 ] || no "$case: the new row is not saved over the defaults"
      grep -q "a damaged record file is kept aside: .*2424v03.brf.damaged" "$work/log.txt" ||
        no "$case: the game did not say where the file went"
      ;;
  esac
  echo "record_files_check: $case: done"
done
[ $fail -eq 0 ] && echo "record_files_check: ok"
exit $fail

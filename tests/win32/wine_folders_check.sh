#!/bin/sh
# The Windows game unpacked wherever a player may put it: under folders whose
# names Shift_JIS cannot spell (Straße, Café, 한국어, 汉语), under a path longer
# than Windows' classic 260 characters, and in a read-only folder. Each plays
# the same game as the Linux build (a theme named 한국어 among them, listed by
# its file name), and writes its settings and records in its folder, or, when
# that is read-only, in the player's %APPDATA%\tabiwaru\.
# Usage: wine_folders_check.sh LINUX_GAME_DIR WINDOWS_GAME_DIR   (exit 77: skipped)
set -u

linux=${1:?usage: wine_folders_check.sh LINUX_GAME_DIR WINDOWS_GAME_DIR}
windows=${2:?usage: wine_folders_check.sh LINUX_GAME_DIR WINDOWS_GAME_DIR}
wine=${WINE:-wine}
if ! command -v "$wine" >/dev/null 2>&1; then
  echo "wine_folders_check: $wine is missing, skipped"
  exit 77
fi
# Wine reads the file names and the command line as UTF-8 only in a UTF-8 locale.
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
run="--headless --autoplay --seed 5 --frames 1500 --warp"

# The Linux game's dump for each theme name (the dump names the record books by it).
for theme in hanabi 한국어; do
  cp -r "$linux" "$work/linux"
  [ "$theme" = hanabi ] || mv "$work/linux/stage/hanabi.bt2" "$work/linux/stage/$theme.bt2"
  "$work/linux/tabiwaru" $run "$theme" 2 --dump-state "$work/linux-$theme.json" >"$work/linux.log" 2>&1 ||
    fail "the Linux run of $theme ended with $?"
  rm -rf "$work/linux"
done

# One folder: the game copied there (its theme renamed when asked), played, and compared.
play_in() {
  dir=$1 theme=$2
  mkdir -p "$dir"
  cp -r "$windows"/. "$dir"
  [ "$theme" = hanabi ] || mv "$dir/stage/hanabi.bt2" "$dir/stage/$theme.bt2"
  "$wine" "$dir/tabiwaru.exe" $run "$theme" 2 --dump-state "Z:$work/windows.json" >"$work/game.log" 2>&1 ||
    { fail "$dir: the game ended with $?"; grep -v '^ALSA' "$work/game.log" | head -5; }
  cmp -s "$work/linux-$theme.json" "$work/windows.json" || fail "$dir: the dump differs from Linux's"
  rm -f "$work/windows.json"
}

for name in Straße Café 한국어 汉语; do
  dir="$work/$name/tabiwaru"
  theme=hanabi
  [ "$name" = 한국어 ] && theme=한국어
  play_in "$dir" "$theme"
  [ -f "$dir/block.ini" ] || fail "$name: no block.ini in the game's folder"
  [ -f "$dir/record/$theme.brf" ] || fail "$name: no record/$theme.brf in the game's folder"
  [ -d "$dir/midi/$theme" ] || fail "$name: no midi/$theme"
done

long="$work"
while [ ${#long} -lt 300 ]; do long="$long/a-folder-name-of-forty-characters-or-so"; done
play_in "$long/tabiwaru" hanabi
[ -f "$long/tabiwaru/block.ini" ] || fail "the long path: no block.ini"
[ -f "$long/tabiwaru/record/hanabi.brf" ] || fail "the long path: no record file"

# Read-only: a read-only bind mount in a mount namespace of its own (a
# folder's mode does not stop root), with a Wine prefix of its own so that its
# wineserver, which opens the files, starts inside the namespace too. The
# player's files go to %APPDATA%.
if unshare -m true 2>/dev/null; then
  dir="$work/readonly/tabiwaru"
  mkdir -p "$dir"
  cp -r "$windows"/. "$dir"
  touch "$work/stamp"
  prefix="$work/prefix"
  WINEPREFIX="$prefix" unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift &&
    "$@"; code=$?; wineserver -w; exit $code' sh "$dir" \
    "$wine" "$dir/tabiwaru.exe" $run hanabi 2 --dump-state "Z:$work/windows.json" >"$work/game.log" 2>&1 ||
    { fail "read-only: the game ended with $?"; grep -v '^ALSA' "$work/game.log" | head -5; }
  cmp -s "$work/linux-hanabi.json" "$work/windows.json" || fail "read-only: the dump differs from Linux's"
  [ -z "$(find "$dir" -newer "$work/stamp" 2>/dev/null)" ] || fail "read-only: something was written into the game's folder"
  appdata=$(find "$prefix/drive_c/users" -path '*/tabiwaru/record/hanabi.brf' 2>/dev/null)
  [ -n "$appdata" ] || fail "read-only: no record file in the player's %APPDATA% folder"
else
  echo "wine_folders_check: no mount namespace here: the read-only folder is not played"
fi

[ $failed -eq 0 ] && echo "wine_folders_check: ok (Straße, Café, 한국어, 汉语, a path of ${#long} characters, read-only)"
exit $failed

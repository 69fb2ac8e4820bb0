#!/bin/sh
# Paths with Japanese names under Wine: a game directory under a Japanese
# folder (as under a Japanese user name) with a theme archive of a Japanese
# name plays that theme, makes its music and backwall folders under that
# name, writes block.ini and a record file there, and gives the same state
# dump as the Linux build with the theme of that name; the authors' tool
# opens the theme by that name too.
# Usage: wine_paths_check.sh LINUX_GAME_DIR WINDOWS_GAME_DIR   (exit 77: skipped)
set -u

linux=${1:?usage: wine_paths_check.sh LINUX_GAME_DIR WINDOWS_GAME_DIR}
windows=${2:?usage: wine_paths_check.sh LINUX_GAME_DIR WINDOWS_GAME_DIR}
wine=${WINE:-wine}
if ! command -v "$wine" >/dev/null 2>&1; then
  echo "wine_paths_check: $wine is missing, skipped"
  exit 77
fi
# Wine reads the file names and the command line as UTF-8 only in a UTF-8 locale.
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# "ソ" and "表" end in the byte 0x5C in Shift_JIS, the backslash: a path split
# on bytes would break there.
dir="$work/ユーザー/ソフト表/たびわる"
mkdir -p "$dir"
cp -r "$windows"/. "$dir"
mv "$dir/stage/hanabi.bt2" "$dir/stage/花火.bt2"
[ -f "$dir/stage/hanabi.exp" ] && mv "$dir/stage/hanabi.exp" "$dir/stage/花火.exp"
# The dump names the record books by their theme: the Linux game has it under the same name.
cp -r "$linux" "$work/linux"
mv "$work/linux/stage/hanabi.bt2" "$work/linux/stage/花火.bt2"

"$work/linux/tabiwaru" --headless --warp 花火 2 --autoplay --seed 5 --frames 2500 \
  --dump-state "$work/linux.json" || fail "the Linux run ended with $?"
"$wine" "$dir/tabiwaru.exe" --headless --warp 花火 2 --autoplay --seed 5 --frames 2500 \
  --dump-state "Z:$work/windows.json" || fail "the Windows run ended with $?"

# The authors' tool reads its paths the same way.
"$wine" "$dir/tabiwaru-tool.exe" archive list "Z:$dir/stage/花火.bt2" >"$work/tool.log" 2>&1 ||
  fail "tabiwaru-tool cannot list stage/花火.bt2: $(cat "$work/tool.log")"

if ! cmp -s "$work/linux.json" "$work/windows.json"; then
  fail "the dumps differ"
  diff "$work/linux.json" "$work/windows.json" | head -10
fi
[ -d "$dir/midi/花火" ] || fail "no folder midi/花火"
[ -d "$dir/wall/花火" ] || fail "no folder wall/花火"
[ -f "$dir/block.ini" ] || fail "no block.ini in the Japanese folder"
ls "$dir/record" 2>/dev/null | grep -q . || fail "no record file in the Japanese folder"
# Nothing went to a name mangled into question marks or into UTF-8 bytes read as Shift_JIS.
stray=$(find "$work/ユーザー" -name '*\?*' 2>/dev/null)
[ -z "$stray" ] || fail "files with mangled names: $stray"

[ $failed -eq 0 ] && echo "wine_paths_check: ok (a Japanese game folder and theme name)"
exit $failed

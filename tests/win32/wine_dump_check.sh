#!/bin/sh
# The rules are the same code on Linux and Windows: a headless autoplay of the
# same stage with the same seed leaves the same state dump, byte for byte.
# Usage: wine_dump_check.sh LINUX_GAME_DIR WINDOWS_GAME_DIR   (exit 77: skipped)
set -u

linux=${1:?usage: wine_dump_check.sh LINUX_GAME_DIR WINDOWS_GAME_DIR}
windows=${2:?usage: wine_dump_check.sh LINUX_GAME_DIR WINDOWS_GAME_DIR}
wine=${WINE:-wine}
if ! command -v "$wine" >/dev/null 2>&1; then
  echo "wine_dump_check: $wine is missing, skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# theme, stage, seed, frames
for run in "2424v03 1 7 2000" "hanabi 3 11 3000" "2424v03 16 12345 2500"; do
  set -- $run
  name="$1-$2-$3"
  cp -r "$linux" "$work/linux-$name"
  cp -r "$windows" "$work/windows-$name"
  "$work/linux-$name/tabiwaru" --headless --warp "$1" "$2" --autoplay --seed "$3" --frames "$4" \
    --dump-state "$work/$name.linux.json" || { echo "FAIL: the Linux run $name ended with $?"; failed=1; continue; }
  "$wine" "$work/windows-$name/tabiwaru.exe" --headless --warp "$1" "$2" --autoplay --seed "$3" --frames "$4" \
    --dump-state "Z:$work/$name.windows.json" || { echo "FAIL: the Windows run $name ended with $?"; failed=1; continue; }
  if cmp -s "$work/$name.linux.json" "$work/$name.windows.json"; then
    echo "wine_dump_check: $name: the same dump"
  else
    echo "FAIL: $name: the dumps differ"
    diff "$work/$name.linux.json" "$work/$name.windows.json" | head -20
    failed=1
  fi
done
exit $failed

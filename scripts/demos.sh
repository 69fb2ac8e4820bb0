#!/bin/sh
# The committed demos of tests/data/demos: each NAME.demo is a recorded game,
# NAME.dump.json the state it must end in (tests/app/committed_demos_test.cpp).
#
#   sh scripts/demos.sh record NAME SEED FRAMES [GAME OPTIONS...]
#       records a new demo in a fresh copy of the game directory
#   sh scripts/demos.sh update
#       writes every expected dump again from its demo (after a rule change
#       that is meant to change the games)
#
# Both run the headless game of build/ in a copy holding only data/ and the
# bundled themes' archives and comments, as the test does.
set -e
cd "$(dirname "$0")/.."
game=build/game
demos=tests/data/demos
[ -x "$game/tabiwaru" ] || { echo "demos: build the game first (make build)"; exit 1; }
# The bundled themes, as the build lists them (TABI_THEMES in CMakeLists.txt).
themes=$(cat build/bundled_themes.txt) || { echo "demos: build/bundled_themes.txt is missing (make build)"; exit 1; }

fresh_copy() {
  dir=$(mktemp -d)
  mkdir -p "$dir/stage"
  cp -r "$game/data" "$dir/"
  for theme in $themes; do
    cp "$game/stage/$theme.bt2" "$dir/stage/"
    [ -f "$game/stage/$theme.exp" ] && cp "$game/stage/$theme.exp" "$dir/stage/"
  done
  echo "$dir"
}

case "$1" in
  record)
    [ $# -ge 4 ] || { echo "usage: demos.sh record NAME SEED FRAMES [OPTIONS...]"; exit 2; }
    name=$2 seed=$3 frames=$4
    shift 4
    dir=$(fresh_copy)
    "$game/tabiwaru" --headless --dir "$dir" --seed "$seed" --frames "$frames" \
      --record "$demos/$name.demo" "$@"
    play=$(fresh_copy)
    "$game/tabiwaru" --headless --dir "$play" --play "$demos/$name.demo" --dump-state "$demos/$name.dump.json"
    rm -rf "$dir" "$play"
    echo "demos: recorded $demos/$name.demo"
    ;;
  update)
    for demo in "$demos"/*.demo; do
      dir=$(fresh_copy)
      "$game/tabiwaru" --headless --dir "$dir" --play "$demo" --dump-state "${demo%.demo}.dump.json"
      rm -rf "$dir"
      echo "demos: $demo"
    done
    ;;
  *)
    echo "usage: demos.sh record NAME SEED FRAMES [OPTIONS...] | demos.sh update"
    exit 2
    ;;
esac

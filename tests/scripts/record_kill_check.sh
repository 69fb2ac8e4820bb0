#!/bin/sh
# Kills the record saver at random moments of its saves, COUNT times, and
# checks after every kill that the record file is whole, that every row has
# its own whole replay or never had one (record_kill check), and that the
# kept damaged file is the last one damaged or the one before, whole. Every
# tenth round starts from a damaged file, so that the keeping aside is killed too.
# Usage: record_kill_check.sh RECORD_KILL_BINARY COUNT
set -u

bin=${1:?usage: record_kill_check.sh RECORD_KILL_BINARY COUNT}
count=${2:-3000}
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
dir="$work/game/"
file="$dir/record/t.brf"
kept="$file.damaged"
mkdir -p "$dir/record"
fail() {
  echo "FAIL after kill $1: $2"
  ls -laR "$dir/record"
  exit 1
}

damaged=0
midway=0
n=1
while [ $n -le "$count" ]; do
  previous=
  if [ $((n % 10)) -eq 0 ] && [ -f "$file" ]; then
    # Cut by a byte: the saver keeps it aside first. Either copy may stay.
    [ -f "$kept" ] && cp "$kept" "$work/previous" && previous="$work/previous"
    head -c 1635 "$file" >"$work/cut" && cp "$work/cut" "$file"
    damaged=$((damaged + 1))
  fi
  : >"$work/out"
  "$bin" save "$dir" >"$work/out" 2>"$work/err" &
  pid=$!
  # Once the first save stands, a kill at a random moment of the later ones.
  while ! grep -q saving "$work/out" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || { cat "$work/err"; fail "$n" "the saver stopped by itself"; }
    sleep 0.005
  done
  sleep "0.00$(awk -v s="$n" 'BEGIN { srand(s); printf "%d", rand() * 9 }')"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
  # A temporary file left means the kill came in the middle of a save.
  [ -n "$(find "$dir/record" -name '*.tmp')" ] && midway=$((midway + 1))
  "$bin" check "$dir" || fail "$n" "the record file is not whole, or a row and its replay do not go together"
  if [ $((n % 10)) -eq 0 ] && [ -f "$work/cut" ]; then
    if ! cmp -s "$kept" "$work/cut" && { [ -z "$previous" ] || ! cmp -s "$kept" "$previous"; }; then
      fail "$n" "the kept damaged file is neither the new one nor the one before"
    fi
  fi
  n=$((n + 1))
done
temporaries=$(find "$dir/record" -name '*.tmp' | wc -l)
[ "$temporaries" -le 1 ] || fail "$count" "$temporaries temporary files are left"
echo "record_kill_check: $count kills during saves ($midway in the middle of writing a file, $damaged from a damaged file), every file whole, every row with its own replay or none"

#!/bin/sh
# The real game with music on, in a game directory whose every music file is
# damaged in a way of its own: each run plays the title track, changes to the
# stage's track and ends by itself after its frames, telling which files it
# could not play. A good track after the damaged ones still sounds.
# Usage: damaged_music_check.sh GAME_DIR   (no window or sound card needed)
set -u

game=$(cd "${1:?usage: damaged_music_check.sh GAME_DIR}" && pwd)
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for d in data stage wall; do ln -s "$game/$d" "$work/$d"; done
mkdir -p "$work/midi/2424v03" "$work/rt"
chmod 700 "$work/rt"
printf '[Graphic]\r\nWindowMode=1\r\nVGA=1\r\n[Audio]\r\nBGM=17\r\n' >"$work/block.ini"

good="$game/midi/title.mid"
size=$(wc -c <"$good")
m="$work/midi"
# Cut short by a single byte.
head -c $((size - 1)) "$good" >"$m/title.mid"
# Bit 7 of every byte behind the first track's header turned over.
{ head -c 22 "$good"; tail -c +23 "$good" | tr '\000-\177\200-\377' '\200-\377\000-\177'; } >"$m/2424v03/game1.mid"
# The header alone; nothing at all.
head -c 14 "$good" >"$m/2424v03/game2.mid"
: >"$m/2424v03/game3.mid"
# One track more in the header's count than the file holds.
{ head -c 11 "$good"; printf "\\$(printf %o $(($(od -A n -t u1 -j 11 -N 1 "$good") + 1)))"; tail -c +13 "$good"; } >"$m/2424v03/game4.mid"
# A RIFF wrapper around a file cut short.
le32() { for s in 0 8 16 24; do printf "\\$(printf %o $((($1 >> s) & 255)))"; done; }
{ printf RIFF; le32 $((size + 12)); printf RMIDdata; le32 "$size"; head -c $((size - 1)) "$good"; } >"$m/2424v03/game5.mid"
# MIDI bytes under an MP3 name; noise under a WMA name; an MP3 too large to read.
head -c $((size - 1)) "$good" >"$m/2424v03/game6.mp3"
head -c 4000 /dev/urandom >"$m/2424v03/game7.wma"
: >"$m/2424v03/game8.mp3"
truncate -s 200M "$m/2424v03/game8.mp3"
# A FIFO is no music file at all: the stage simply has none.
mkfifo "$m/2424v03/game9.mid"
cp "$good" "$m/2424v03/game10.mid"

# Runs stage N for the frames; the run must end by itself within a minute.
run() {
  start=$(date +%s.%N)
  XDG_RUNTIME_DIR="$work/rt" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out$1.raw" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$game/tabiwaru" --dir "$work" --seed 1 --frames 90 --warp 2424v03 "$1" >"$work/log$1.txt" 2>&1 &
  pid=$!
  i=0
  while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    if [ $i -gt 600 ]; then
      fail "stage $1: the game did not end after its frames"
      kill -9 "$pid"
      break
    fi
    sleep 0.1
  done
  wait "$pid"
  status=$?
  pid=
  echo "stage $1: status $status after $(awk "BEGIN { printf \"%.1f\", $(date +%s.%N) - $start }") s"
  [ "$status" -eq 0 ] || { cat "$work/log$1.txt"; fail "stage $1 ended with status $status"; }
}

# Every run says that the title track cannot play, and which stage track.
told() { grep -q "no music: .*$2" "$work/log$1.txt" || { cat "$work/log$1.txt"; fail "stage $1: nothing said about $2"; }; }

for n in 1 2 3 4 5 6 7 8 9 10; do
  run $n
  told $n "midi/title.mid"
done
for n in 1 2 3 4 5; do told $n "game$n.mid"; done
told 6 game6.mp3
told 7 game7.wma
told 8 "game8.mp3: it is larger than"

if command -v sox >/dev/null 2>&1; then
  level=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/out10.raw" -n stats 2>&1 | sed -n 's/^RMS lev dB  *\([-0-9.]*\).*/\1/p')
  echo "the good track after the damaged title: RMS $level dB"
  case $level in
    -[0-9]* | [0-9]*) awk "BEGIN { exit !($level > -40) }" || fail "the good track is not heard ($level dB)" ;;
    *) fail "the good track is not heard (no level: $level)" ;;
  esac
fi

[ $failed -eq 0 ] || exit 1
echo "damaged_music_check: ok"
exit 0

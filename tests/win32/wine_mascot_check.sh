#!/bin/sh
# The mascots' link under Wine: with no mascot nothing is sent; with the fake
# mascot running, both of its windows get the request's bytes exactly, with
# the port as dwData and the sender's window as wParam; when one of its
# windows hangs, the other still gets the request and the sender goes on; and
# the game itself, in a window, tells the fake mascot that a stage begins,
# with the script of its sakura.ini, found through the shared block.
# Usage: wine_mascot_check.sh FAKE_MASCOT_EXE MASCOT_SEND_EXE WINDOWS_GAME_DIR   (exit 77: skipped)
set -u

usage="usage: wine_mascot_check.sh FAKE_MASCOT_EXE MASCOT_SEND_EXE WINDOWS_GAME_DIR"
fake=${1:?$usage}
send=${2:?$usage}
game=${3:?$usage}
wine=${WINE:-wine}

if [ "${4:-}" != "--inside" ]; then
  for tool in "$wine" xvfb-run iconv; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "wine_mascot_check: $tool is missing, skipped"
      exit 77
    fi
  done
  exec xvfb-run -a -s '-screen 0 1024x768x24 -noreset' sh "$0" "$fake" "$send" "$game" --inside
fi

work=$(mktemp -d)
fakepid=
cleanup() {
  [ -n "$fakepid" ] && kill "$fakepid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
port=9801

# Starts the fake mascot writing into $1 (with its options after) and waits until it listens.
start_fake() {
  mkdir -p "$1"
  out=$1
  shift
  $wine "$fake" "Z:$out" "$@" >"$out/fake.log" 2>&1 &
  fakepid=$!
  i=0
  while [ ! -f "$out/ready" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
  [ -f "$out/ready" ] || { fail "the fake mascot did not start"; cat "$out/fake.log"; return 1; }
}

# Nobody there: nothing is sent.
mkdir -p "$work/none"
$wine "$send" "Z:$work/none" $port >/dev/null 2>&1
code=$?
[ $code -eq 4 ] || fail "with no mascot running the sender ended with $code, not 4 (no mascot)"

# Two windows that listen: the same bytes reach both.
mkdir -p "$work/two"
printf '\\h\\s[0]ステージ 3 を始めた。\\n100%%\\e' >"$work/two/script.txt"
if start_fake "$work/two"; then
  $wine "$send" "Z:$work/two" $port
  code=$?
  [ $code -eq 0 ] || fail "the sender ended with $code"
  wait "$fakepid" 2>/dev/null
  fakepid=
  sender=$(cat "$work/two/sender.txt" 2>/dev/null | tr -d '\r')
  size=$(wc -c <"$work/two/request.bin")
  for n in 1 2; do
    if ! cmp -s "$work/two/request.bin" "$work/two/window$n.bin"; then
      fail "window $n did not get the request's bytes exactly"
      od -c "$work/two/window$n.bin" 2>/dev/null | head -5
    fi
    line=$(tr -d '\r' <"$work/two/window$n.txt" 2>/dev/null)
    [ "$line" = "$port $sender $size" ] || fail "window $n got dwData, wParam, cbData '$line', not '$port $sender $size'"
  done
  # たびわる in Shift_JIS: 82 BD 82 D1 82 ED 82 E9.
  od -An -tx1 "$work/two/window1.bin" | tr -d ' \n' | grep -q '53656e6465723a2082bd82d182ed82e9' ||
    fail "the Sender line is not in Shift_JIS"
fi

# The first window hangs: the second still gets the request, and the sender ends.
mkdir -p "$work/hung"
cp "$work/two/script.txt" "$work/hung/script.txt"
if start_fake "$work/hung" --hang-first; then
  timeout 60 $wine "$send" "Z:$work/hung" $port | tr -d '\r' | tee "$work/hung/send.log"
  code=$?
  [ $code -eq 0 ] || fail "with a hung window the sender ended with $code"
  grep -q '1 of 2 windows took the request' "$work/hung/send.log" || fail "not exactly the listening window took the request"
  cmp -s "$work/hung/request.bin" "$work/hung/window2.bin" || fail "the listening window did not get the request"
  [ ! -f "$work/hung/window1.bin" ] || fail "the hung window read its messages after all"
  wait "$fakepid" 2>/dev/null
  fakepid=
fi

# The game in a window: the warp sets up stage 1, which is told to the mascot;
# the mascot's answer with the port is taken, one with another tag is not.
mkdir -p "$work/game-run"
cp -r "$game" "$work/game"
printf '[Graphic]\r\nWindowMode=1\r\nVGA=1\r\n[SSTP]\r\nDirectSSTP=1\r\nPort=%d\r\n' $port >"$work/game/block.ini"
printf '[Script]\r\nExplain=\\h\\s[0]ステージ$stageを始めた。\\e\r\nNoExplain=\\h\\s[0]ステージ$stageを始めた。\\e\r\n' |
  iconv -f UTF-8 -t CP932 >"$work/game/sakura.ini"
if start_fake "$work/game-run" --answer $port; then
  $wine "$work/game/tabiwaru.exe" --warp 2424v03 1 --frames 300 >"$work/game-run/game.log" 2>&1
  code=$?
  [ $code -eq 0 ] || fail "the game ended with $code"
  wait "$fakepid" 2>/dev/null || fail "the fake mascot heard nothing from the game"
  fakepid=
  sender=$(cut -d' ' -f2 "$work/game-run/window1.txt" 2>/dev/null | tr -d '\r\n')
  printf 'SEND SSTP/1.1\r\nSender: たびわる\r\nScript: \\h\\s[0]ステージ1を始めた。\\e\r\nCharset: Shift_JIS\r\nHWnd: %s\r\n\r\n' "$sender" |
    iconv -f UTF-8 -t CP932 >"$work/game-run/expected.bin"
  printf '\0' >>"$work/game-run/expected.bin"
  for n in 1 2; do
    cmp -s "$work/game-run/expected.bin" "$work/game-run/window$n.bin" ||
      { fail "window $n did not get the game's request exactly"; od -c "$work/game-run/window$n.bin" | head -8; }
  done
  [ -n "$sender" ] && [ "$sender" != 0 ] || fail "the game sent no window of its own"
  answers=$(tr -d '\r\n' <"$work/game-run/answers.txt" 2>/dev/null)
  [ "$answers" = "1 0 " ] || fail "the game took the answers as '$answers', not '1 0 ' (the port's taken, another left)"
fi

[ $failed -eq 0 ] && echo "wine_mascot_check: ok (no mascot, two windows, a hung window, the game's own request)"
exit $failed

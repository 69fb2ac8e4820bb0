#!/bin/sh
# The mascots' link under Wine: with no mascot nothing is sent; with the fake
# mascot running, both of its windows get the request's bytes exactly, with
# the port as dwData and the sender's window as wParam; when one of its
# windows hangs, the other still gets the request and the sender goes on.
# Usage: wine_mascot_check.sh FAKE_MASCOT_EXE MASCOT_SEND_EXE   (exit 77: skipped)
set -u

fake=${1:?usage: wine_mascot_check.sh FAKE_MASCOT_EXE MASCOT_SEND_EXE}
send=${2:?usage: wine_mascot_check.sh FAKE_MASCOT_EXE MASCOT_SEND_EXE}
wine=${WINE:-wine}

if [ "${3:-}" != "--inside" ]; then
  for tool in "$wine" xvfb-run; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "wine_mascot_check: $tool is missing, skipped"
      exit 77
    fi
  done
  exec xvfb-run -a -s '-screen 0 640x480x24 -noreset' sh "$0" "$fake" "$send" --inside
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

# Starts the fake mascot writing into $1 (with $2 as its option) and waits until it listens.
start_fake() {
  mkdir -p "$1"
  $wine "$fake" "Z:$1" ${2:-} >"$1/fake.log" 2>&1 &
  fakepid=$!
  i=0
  while [ ! -f "$1/ready" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
  [ -f "$1/ready" ] || { fail "the fake mascot did not start"; cat "$1/fake.log"; return 1; }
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

[ $failed -eq 0 ] && echo "wine_mascot_check: ok (no mascot, two windows, a hung window)"
exit $failed

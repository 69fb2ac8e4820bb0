#!/bin/sh
# The Windows game's sound under Wine: the game's own mixer on the wave
# output device, which Wine hands to ALSA, here an ALSA device that writes a
# file. An autoplayed stage must sound (bounces, breaks) and stay under full scale.
# Usage: wine_sound_check.sh WINDOWS_GAME_DIR   (exit 77: skipped)
set -u

game=${1:?usage: wine_sound_check.sh WINDOWS_GAME_DIR}
wine=${WINE:-wine}

if [ "${2:-}" != "--inside" ]; then
  for tool in "$wine" xvfb-run sox; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "wine_sound_check: $tool is missing, skipped"
      exit 77
    fi
  done
  exec xvfb-run -a -s '-screen 0 1024x768x24 -noreset' sh "$0" "$game" --inside
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cp -r "$game" "$work/game"
printf '[Graphic]\r\nWindowMode=1\r\nVGA=1\r\n[Audio]\r\nBGM=0\r\n' >"$work/game/block.ini"
# ALSA's default device, as this program alone sees it: samples into a file.
mkdir -p "$work/home"
cat >"$work/home/.asoundrc" <<ASOUND
pcm.!default {
  type file
  slave.pcm "null"
  file "$work/out.raw"
  format "raw"
}
ASOUND
HOME="$work/home" timeout 120 $wine "$work/game/tabiwaru.exe" --warp 2424v03 1 --autoplay --seed 3 --frames 600 \
  >"$work/game.log" 2>&1
code=$?
[ $code -eq 0 ] || { fail "the game ended with $code"; grep -v '^ALSA' "$work/game.log"; }

if [ ! -s "$work/out.raw" ]; then
  fail "nothing reached the sound device"
else
  # The mixer's device format: 44.1 kHz, 16 bits, stereo.
  stats=$(sox -t raw -e signed -b 16 -r 44100 -c 2 "$work/out.raw" -n stats 2>&1)
  peak=$(echo "$stats" | sed -n 's/^Pk lev dB *\([-0-9.inf]*\).*/\1/p')
  rms=$(echo "$stats" | sed -n 's/^RMS lev dB *\([-0-9.inf]*\).*/\1/p')
  echo "wine_sound_check: peak $peak dB, RMS $rms dB"
  case "$peak" in
    -inf | "") fail "the sound is silent" ;;
    -*) ;;
    *) fail "the sound reaches full scale (peak $peak dB)" ;;
  esac
  case "$rms" in
    -inf | "") fail "the sound is silent" ;;
  esac
  [ "${rms%.*}" -gt -70 ] 2>/dev/null || fail "the sound is hardly there (RMS $rms dB)"
fi

[ $failed -eq 0 ] && echo "wine_sound_check: ok (the mixer's sound reached the device, under full scale)"
exit $failed

#!/bin/sh
# Installs the Debian 12 packages the game needs to build, play and test.
# As root it runs apt-get; otherwise it prints the command to run.
#   setup.sh            to build and play
#   setup.sh --test     and to test
#   setup.sh --windows  to build the Windows game and test it under Wine
#   setup.sh --deb      to build the Debian package and check it
set -e

BUILD="g++ make cmake ninja-build pkg-config libsdl2-dev libx11-dev libxext-dev libsdl2-mixer-dev libsdl2-ttf-dev \
libfontconfig-dev libavformat-dev libavcodec-dev libswresample-dev libavutil-dev \
timgm6mb-soundfont fonts-vlgothic"
TEST="libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev \
xvfb xdotool imagemagick sox ffmpeg openbox clang-format clang-tidy \
desktop-file-utils appstream man-db"
# The cross-compiler with the posix thread model (std::thread), GoogleTest's
# sources to build with it, and Wine with an X server to run the results
# (xprop gives the test's screen a panel: a work area smaller than the screen).
WINDOWS="g++-mingw-w64-x86-64-posix googletest wine wine64 xvfb xdotool imagemagick x11-utils"

# Debian's packaging tools, and the game's installer (nsis) for the Windows build.
DEB="debhelper dpkg-dev lintian fakeroot"
WINDOWS="$WINDOWS nsis"

want="$BUILD"
[ "${1:-}" = "--deb" ] && want="$BUILD $DEB xvfb xdotool imagemagick"
[ "${1:-}" = "--test" ] && want="$BUILD $TEST"
[ "${1:-}" = "--windows" ] && want="$WINDOWS"

missing=""
for p in $want; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" = "0" ]; then
  echo "setup: installing$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $missing
else
  echo "setup: missing Debian packages. Run:"
  echo "  sudo apt-get install --no-install-recommends$missing"
  exit 1
fi

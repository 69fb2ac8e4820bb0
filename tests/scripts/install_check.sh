#!/bin/sh
# Installs the build into a temporary DESTDIR as a Debian game and runs the
# installed game headless from there: programs in games/, data in
# share/games/tabiwaru, desktop entry, metainfo, icons and man pages valid.
set -u
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "install_check: $*"; exit 1; }

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
usr="$root/usr"
for f in games/tabiwaru games/tabiwaru-tool \
         share/games/tabiwaru/data/150font.bmp share/games/tabiwaru/data/1up.wav \
         share/games/tabiwaru/stage/2424v03.bt2 share/games/tabiwaru/midi/title.mid \
         share/applications/org.tabiwaru.Tabiwaru.desktop share/metainfo/org.tabiwaru.Tabiwaru.metainfo.xml \
         share/man/man6/tabiwaru.6 share/man/man6/tabiwaru-tool.6 \
         share/icons/hicolor/32x32/apps/tabiwaru.png share/icons/hicolor/64x64/apps/tabiwaru.png \
         share/icons/hicolor/128x128/apps/tabiwaru.png share/icons/hicolor/256x256/apps/tabiwaru.png; do
  [ -e "$usr/$f" ] || fail "missing $f"
done

if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$usr/share/applications/org.tabiwaru.Tabiwaru.desktop" || fail "desktop entry invalid"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$usr/share/metainfo/org.tabiwaru.Tabiwaru.metainfo.xml" >/dev/null ||
    fail "metainfo invalid"
fi
if command -v man >/dev/null 2>&1; then
  for page in tabiwaru tabiwaru-tool; do
    [ -n "$(MANWIDTH=80 man -l "$usr/share/man/man6/$page.6" 2>/dev/null)" ] || fail "man page $page renders empty"
  done
fi

"$usr/games/tabiwaru" --version | grep -q "^tabiwaru 1\." || fail "tabiwaru --version"
"$usr/games/tabiwaru-tool" --version | grep -q "^tabiwaru-tool 1\." || fail "tabiwaru-tool --version"

# The installed game finds its data by itself and plays a stage.
home="$root/home"
mkdir -p "$home"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home" \
  "$usr/games/tabiwaru" --headless --seed 3 --frames 600 --warp 2424v03 1 --autoplay --dump-state "$root/dump.json" ||
  fail "the installed game did not run"
grep -q '"Scene"' "$root/dump.json" || fail "no state dump"
echo "install_check: ok"

#!/bin/sh
# Installs the build into a temporary DESTDIR as a Debian game and runs the
# installed game headless from there: programs in games/, data in
# share/games/tabiwaru, desktop entry, metainfo, icons and man pages valid.
# The data directory is made read-only and the game runs as a player who
# cannot write it (an unprivileged user when the check runs as root, who
# would write anyway): the player's files go to the XDG folders, and not one
# byte of the data directory changes.
set -u
build=$1
root=$(mktemp -d)
trap 'chmod -R u+w "$root" 2>/dev/null; rm -rf "$root"' EXIT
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

# The player: this user, or nobody when this is root.
chmod 755 "$root"
home="$root/home"
mkdir -p "$home"
data="$usr/share/games/tabiwaru"
chmod -R a-w "$data"
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null 2>&1 || fail "running as root needs setpriv to play as an unprivileged user"
  chown 65534:65534 "$home"
  as_player() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
else
  as_player() { "$@"; }
fi
as_player sh -c ': > "$1/probe"' sh "$data" 2>/dev/null && fail "the data directory is still writable by the player"
play() {
  as_player env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" \
    "$usr/games/tabiwaru" --headless "$@"
}
listing() { (cd "$data" && find . -printf '%p %y %s %T@ %m\n' | sort); }
listing > "$root/data-before"

# The installed game finds its data by itself and plays a stage.
play --seed 3 --frames 600 --warp 2424v03 1 --autoplay --dump-state "$home/dump.json" ||
  fail "the installed game did not run"
grep -q '"Scene"' "$home/dump.json" || fail "no state dump"

# A player's session: pause, the options (Slide Rate one step up), back, and
# the game ended from the pause menu.
cat > "$home/session.demo" <<'EOF_DEMO'
tabiwaru-demo 1
seed 5
warp 2424v03
activate
wait 90
press Escape
wait 5
frame 0 30
click
wait 5
frame 16 -71
click
wait 5
press Escape
wait 5
frame -10 55
click
wait 10
close
EOF_DEMO
play --script "$home/session.demo" --trace-scenes "$home/trace" || fail "the session script did not run"
grep -q "SceneOptions" "$home/trace" && grep -q "SceneThemeSelect" "$home/trace" || fail "the session went elsewhere"
ini="$home/config/tabiwaru/block.ini"
[ -f "$ini" ] || fail "no block.ini in \$XDG_CONFIG_HOME/tabiwaru"
grep -q "^Slider=55" "$ini" || fail "the changed option is not in $ini"
grep -q "^BGM=17" "$ini" || fail "the shipped block.ini did not give the first values"
[ -f "$home/data/tabiwaru/record/2424v03.brf" ] || fail "no record file in \$XDG_DATA_HOME/tabiwaru/record"
# The second time the player's own file gives the settings.
play --script "$home/session.demo" || fail "the second session did not run"
grep -q "^Slider=60" "$ini" || fail "the player's block.ini was not read back"

# A theme of the player's own, beside the game's: it plays, its records and
# directories are in the player's folder.
cp "$data/stage/hanabi.bt2" "$home/data/tabiwaru/stage/mine.bt2"
chmod u+w "$home/data/tabiwaru/stage/mine.bt2"
[ "$(id -u)" -eq 0 ] && chown 65534:65534 "$home/data/tabiwaru/stage/mine.bt2"
play --seed 4 --frames 120 --warp mine 1 --dump-state "$home/mine.json" || fail "the player's theme did not play"
for d in record/mine.brf midi/mine wall/mine; do
  [ -e "$home/data/tabiwaru/$d" ] || fail "no $d in \$XDG_DATA_HOME/tabiwaru"
done

listing > "$root/data-after"
cmp -s "$root/data-before" "$root/data-after" || {
  diff "$root/data-before" "$root/data-after"
  fail "the game wrote into its read-only data directory"
}
echo "install_check: ok"

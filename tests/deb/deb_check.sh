#!/bin/sh
# make test-deb: the Debian package installed with apt-get, played by an
# ordinary user headless and in a window under Xvfb, then purged: nothing of
# it is left. Needs root (apt-get, a scratch user). Not part of make test.
#   tests/deb/deb_check.sh DEBDIR
set -u
dir=$(realpath "$1")
deb=$(ls "$dir"/tabiwaru_*.deb | grep -v dbgsym | head -1)
player=tabiwaru-check
failed=0
fail() { echo "deb_check: FAIL: $*"; failed=1; }
[ "$(id -u)" = "0" ] || { echo "deb_check: needs root (apt-get install, a scratch user)"; exit 1; }
[ -f "$deb" ] || { echo "deb_check: no package in $dir (make deb)"; exit 1; }
apt() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@"; }

cleanup() {
  userdel -r "$player" 2>/dev/null
  dpkg -s tabiwaru >/dev/null 2>&1 && apt purge tabiwaru >/dev/null 2>&1
}
trap cleanup EXIT
id "$player" >/dev/null 2>&1 && userdel -r "$player" 2>/dev/null
useradd --create-home --shell /bin/sh "$player" || exit 1
home=$(getent passwd "$player" | cut -d: -f6)
as_player() { runuser -u "$player" -- env -i HOME="$home" PATH=/usr/games:/usr/bin:/bin "$@"; }

# apt-get wants the path with a slash to take it as a file.
apt install "$deb" >"$dir/apt.log" 2>&1 || { cat "$dir/apt.log"; fail "apt-get install failed"; exit 1; }
files=$(dpkg -L tabiwaru)

# Laid out as Debian's games are.
for f in /usr/games/tabiwaru /usr/games/tabiwaru-tool /usr/share/games/tabiwaru/data/150font.bmp \
         /usr/share/games/tabiwaru/stage/hanabi.bt2 /usr/share/applications/org.tabiwaru.Tabiwaru.desktop \
         /usr/share/metainfo/org.tabiwaru.Tabiwaru.metainfo.xml /usr/share/icons/hicolor/256x256/apps/tabiwaru.png \
         /usr/share/man/man6/tabiwaru.6.gz /usr/share/doc/tabiwaru/copyright; do
  [ -e "$f" ] || fail "the package lacks $f"
done

# Headless: a game played from the installed data, the player's files in their own folders.
as_player /usr/games/tabiwaru --headless --frames 600 --seed 3 --warp hanabi 1 \
  --dump-state "$home/state.json" >"$dir/headless.log" 2>&1 || { cat "$dir/headless.log"; fail "the headless game did not run"; }
grep -q '"Scene"' "$home/state.json" 2>/dev/null || fail "the headless game wrote no state"
[ -f "$home/.config/tabiwaru/block.ini" ] || fail "no block.ini in the player's ~/.config/tabiwaru"
grep -v '^ALSA\|^tabiwaru: no sound' "$dir/headless.log" | grep -q . && { cat "$dir/headless.log"; fail "the headless game complained"; }

# In a window under Xvfb: the window opens, shows the title, and Esc ends the game.
cat >"$home/window.sh" <<'WIN'
#!/bin/sh
SDL_AUDIODRIVER=dummy tabiwaru >"$HOME/window.log" 2>&1 &
pid=$!
i=0
while [ $i -lt 600 ]; do
  win=$(xdotool search --pid $pid 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.1; i=$((i + 1))
done
[ -n "$win" ] || { echo "no window"; kill $pid; exit 1; }
xdotool windowmove "$win" 0 0
# The title's picture takes a few frames: wait for colour in the window.
i=0
while [ $i -lt 300 ]; do
  import -window root "$HOME/window.png" 2>/dev/null
  [ "$(convert "$HOME/window.png" -format '%[fx:maxima.intensity>0.2]' info: 2>/dev/null)" = 1 ] && break
  sleep 0.2; i=$((i + 1))
done
xdotool windowfocus --sync "$win" key Escape
i=0
while kill -0 $pid 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
kill -0 $pid 2>/dev/null && { echo "Esc did not end the game"; kill $pid; exit 1; }
wait $pid
WIN
chmod +x "$home/window.sh"
chown "$player" "$home/window.sh"
as_player xvfb-run -a -s '-screen 0 1024x768x24' "$home/window.sh" >"$dir/window.log" 2>&1 ||
  { cat "$dir/window.log" "$home/window.log"; fail "the game in a window"; }
cp "$home/window.png" "$dir/window.png" 2>/dev/null

# Purged: none of its files and folders are left.
apt purge tabiwaru >>"$dir/apt.log" 2>&1 || fail "apt-get purge failed"
left=""
for f in $files; do
  [ "$f" = /. ] && continue
  [ -e "$f" ] || continue
  # Folders other packages share stay, as they should.
  [ -d "$f" ] && [ -n "$(dpkg -S "$f" 2>/dev/null)" ] && continue
  [ -d "$f" ] && [ "$f" = /usr/games -o "$f" = /usr/share/games ] && continue
  left="$left $f"
done
[ -z "$left" ] || fail "left after the purge:$left"
[ -e /usr/share/games/tabiwaru ] && fail "/usr/share/games/tabiwaru is left after the purge"

[ $failed = 0 ] && echo "deb_check: ok ($(basename "$deb"): installed, played headless and in a window, purged)"
exit $failed

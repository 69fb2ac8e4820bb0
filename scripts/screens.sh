#!/bin/sh
# make screens: every screen in a real window under Xvfb, taken with the
# game's own screenshot key while a script (the menus) or a recording of the
# autoplay (a whole game) drives it, and the start-up message box taken from
# the screen; then one contact sheet of them all. The script steers by the
# items the game lists (tabiwaru-tool menus).
# Usage: screens.sh BUILD_DIR   (writes BUILD_DIR/screens/)
set -eu

build=${1:?usage: screens.sh BUILD_DIR}
for tool in xvfb-run import convert montage; do
  command -v "$tool" >/dev/null 2>&1 || { echo "screens: $tool is missing (sh scripts/setup.sh --test)"; exit 1; }
done
out=$build/screens
rm -rf "$out"
mkdir -p "$out"
# A lock directory of our own: another copy of the game running elsewhere on
# this machine would end these runs at once, as a second instance.
XDG_RUNTIME_DIR=$out/run
export XDG_RUNTIME_DIR
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
game=$out/game
cp -r "$build/game" "$game"
rm -f "$game"/block.ini "$game"/snap*.bmp
rm -rf "$game/record"
# A window of the picture's own size; the reverse stages open.
printf '[Graphic]\r\nVGA=0\r\nWindowMode=1\r\n[Game]\r\nCheck=25\r\n' > "$game/block.ini"

# Where the items are: the game's own tables (tabiwaru-tool menus).
menus=$out/menus.txt
"$build/game/tabiwaru-tool" menus > "$menus"
# The middle of an item, "x y", by scene and label.
at() {
  awk -v s="$1" -v l="$2" '$1 == s { lab = $6; for (i = 7; i <= NF; i++) lab = lab " " $i
    if (lab == l) { print $2 + int($4 / 2), $3 + int($5 / 2); found = 1; exit } }
    END { if (!found) exit 1 }' "$menus" || { echo "screens: no item $2 on $1" >&2; exit 1; }
}

# The script: the pointer is moved with relative motion from (160, 120).
script=$out/screens.demo
px=160
py=120
emit() { echo "$*" >> "$script"; }
# Moves the pointer to (x, y) in steps of at most 40 units.
moveto() {
  while [ "$px" -ne "$1" ] || [ "$py" -ne "$2" ]; do
    dx=$(($1 - px)); dy=$(($2 - py))
    [ $dx -gt 40 ] && dx=40; [ $dx -lt -40 ] && dx=-40
    [ $dy -gt 40 ] && dy=40; [ $dy -lt -40 ] && dy=-40
    emit "frame $dx $dy"
    px=$((px + dx)); py=$((py + dy))
  done
}
click() { moveto "$1" "$2"; emit "click"; emit "wait 3"; }
# On an item of a screen: moving there, or clicking it.
over() { p=$(at "$1" "$2") || exit 1; set -- $p; moveto "$1" "$2"; }
press() { p=$(at "$1" "$2") || exit 1; set -- $p; click "$1" "$2"; }
shot() { emit "wait 2"; emit "press P"; emit "wait 2"; }
: > "$script"
emit "tabiwaru-demo 1"
emit "seed 1"
emit "fps 60"
emit "activate"
emit "wait 20"
over SceneTitle "}Normal Game"; shot                         # title, Normal Game under the pointer
press SceneTitle "}Normal Game"; over SceneThemeSelect "(line 3)"; shot  # theme select, Normal Game
press SceneThemeSelect "}Back"
press SceneTitle "}Stage Select"; over SceneThemeSelect "|Reverse"; shot  # theme select, Stage Select
press SceneThemeSelect "(line 1)"; moveto 60 150; shot       # stage select, first theme
press SceneStageSelect "}Start"; emit "wait 20"              # start: the stage start
emit "press Escape"; emit "wait 80"                          # kept by the stage start, it pauses the serve
# The pause puts the pointer four pixels into its first item.
set -- $(awk '$1 == "ScenePause" { print $2 + 4, $3 + 4; exit }' "$menus"); px=$1; py=$2
over ScenePause "}Restart"; shot
press ScenePause "}EndGame"                                  # back to the stage select
press SceneStageSelect "}Back"; press SceneThemeSelect "}Back"   # back to the title
press SceneTitle "}Record"; press SceneThemeSelect "(line 1)"; moveto 100 100; shot  # records page 1
for page in 2 3 4 5 6 7; do press SceneRecords "}Next"; moveto 100 100; shot; done
press SceneRecords "}Back"; press SceneThemeSelect "}Back"   # back to the title
press SceneTitle "}Option"; moveto 250 200; shot             # the options on their first page
for tab in Graphic Sound Other; do press SceneOptions "}$tab"; moveto 250 200; shot; done
emit "press Escape"; emit "wait 5"
emit "press Escape"; emit "wait 5"

xvfb-run -a -s '-screen 0 640x480x24' "$game/tabiwaru" --dir "$game" --script "$script" >/dev/null 2>&1 || true
n=0
for name in title theme-select-normal theme-select-stage stage-select pause \
            records-1 records-2 records-3 records-4 records-5 records-6 records-7 \
            options-control options-graphic options-sound options-other; do
  n=$((n + 1))
  if [ -f "$game/snap$((n - 1)).bmp" ]; then convert "$game/snap$((n - 1)).bmp" "$out/$(printf %02d $n)-$name.png"; fi
done

# The screens of a whole game: the autoplay plays one headless from the title
# (a Normal Game to its name entry and back), and its recording is played
# again as a script in the window, with a screenshot on each new screen.
auto=$out/auto
cp -r "$build/game" "$auto"
rm -rf "$auto/record" "$auto"/snap*.bmp
"$auto/tabiwaru" --headless --dir "$auto" --autoplay --seed 11 --frames 8200 --record "$out/game.demo" \
  --trace-scenes "$out/game.trace" >/dev/null
rm -rf "$auto/record" "$auto/block.ini"
printf '[Graphic]\r\nVGA=0\r\nWindowMode=1\r\n' > "$auto/block.ini"
# The frame to take each screen at: 20 frames in (or half way for a short one),
# first time the screen appears; the game's menus are taken above, the name
# entry (where P types) below.
awk 'NR > 1 && !seen[scene]++ && scene !~ /^Scene(Title|ThemeSelect|StageSelect|Records|NameEntry)$/ {
       k = prev + ($1 - prev < 40 ? int(($1 - prev) / 2) : 20); print k, scene }
     { prev = $1; scene = $2 }' "$out/game.trace" > "$out/game.shots"
# "press P" after those frames of the recording ("wait N" lines split where needed).
awk 'FNR == NR { at[$1] = $2; next }
     /^wait / { for (n = $2; n > 0; n--) { done++; pending++
                  if (done in at) { print "wait " pending; print "press P"; pending = 0 } }
                if (pending) print "wait " pending; pending = 0; next }
     /^frame/ { print; done++; if (done in at) print "press P"; next }
     { print }' "$out/game.shots" "$out/game.demo" > "$out/game-shots.demo"
xvfb-run -a -s '-screen 0 640x480x24' "$auto/tabiwaru" --dir "$auto" --script "$out/game-shots.demo" >/dev/null 2>&1 || true
n=0
while read -r frame scene; do
  name=$(echo "$scene" | sed 's/^Scene//' | tr 'A-Z' 'a-z')
  if [ -f "$auto/snap$n.bmp" ]; then convert "$auto/snap$n.bmp" "$out/$(printf %02d $((n + 20)))-$name.png"; fi
  n=$((n + 1))
done < "$out/game.shots"

# The pause's question before it ends a Normal Game that would place: the
# recording above up to a second into play after its first stage clear (a
# game with points), then Esc, "}EndGame", and "}No" back to the pause menu.
question=$out/question
cp -r "$build/game" "$question"
rm -rf "$question/record" "$question"/snap*.bmp "$question/block.ini"
printf '[Graphic]\r\nVGA=0\r\nWindowMode=1\r\n' > "$question/block.ini"
script=$out/question.demo
stop=$(awk '$2 == "SceneStageClear" { clear = 1 } clear && $2 == "ScenePlay" { print $1 + 60; exit }' "$out/game.trace")
awk -v stop="${stop:-3000}" '/^wait / { if (done + $2 >= stop) { if (stop > done) print "wait " stop - done; exit }
                             done += $2; print; next }
                  /^frame/ { print; if (++done >= stop) exit; next }
                  { print }' "$out/game.demo" > "$script"
emit "press Escape"; emit "wait 10"
px=84; py=100                                                # the pause puts the pointer there
press ScenePause "}EndGame"; shot                            # the question, the pointer on No
press ScenePause "}No"; emit "wait 5"
xvfb-run -a -s '-screen 0 640x480x24' "$question/tabiwaru" --dir "$question" --script "$script" >/dev/null 2>&1 || true
if [ -f "$question/snap0.bmp" ]; then convert "$question/snap0.bmp" "$out/30-pause-question.png"; fi

# The name entry with a name typed on the keyboard. There P types a letter, so
# the screen is taken from the X server once the scene trace shows the entry: a
# Stage Select game of hanabi's second stage, played by the autoplay headless up
# to its name entry, then replayed in the window with the typing added.
entry=$out/entry
cp -r "$build/game" "$entry"
rm -rf "$entry/record" "$entry"/snap*.bmp "$entry/block.ini"
"$entry/tabiwaru" --headless --dir "$entry" --autoplay --seed 7 --warp hanabi 2 --frames 1150 \
  --record "$out/entry.demo" >/dev/null
rm -rf "$entry/record"
printf '[Graphic]\r\nVGA=0\r\nWindowMode=1\r\n' > "$entry/block.ini"
printf 'wait 10\ntext Tabi\nwait 3\npress Back\nwait 3\ntext %%20Ru!\nwait 100000\n' >> "$out/entry.demo"
cat > "$out/entry.sh" <<ENTRY
#!/bin/sh
"$entry/tabiwaru" --dir "$entry" --script "$out/entry.demo" --trace-scenes "$out/entry.trace" >/dev/null 2>&1 &
pid=\$!
i=0
while ! grep -q SceneNameEntry "$out/entry.trace" 2>/dev/null && [ \$i -lt 1200 ]; do sleep 0.1; i=\$((i + 1)); done
sleep 2
import -window root "$out/40-nameentry-typed.png"
kill \$pid 2>/dev/null
ENTRY
xvfb-run -a -s '-screen 0 640x480x24' sh "$out/entry.sh" || true

# The help page (F1) over a game in play, its four pages in each language,
# and the game again after Esc.
for lang in ja en; do
  help=$out/help-$lang
  cp -r "$build/game" "$help"
  rm -rf "$help/record" "$help"/snap*.bmp
  printf '[Graphic]\r\nVGA=0\r\nWindowMode=1\r\n[Other]\r\nLanguage=%s\r\n' "$lang" > "$help/block.ini"
  {
    printf 'tabiwaru-demo 1\nseed 1\nfps 60\nactivate\nwait 100\nclick\nwait 60\npress F1\nwait 3\n'
    for page in 1 2 3 4; do printf 'press P\nwait 3\nclick\nwait 3\n'; done
    printf 'press Escape\nwait 3\npress P\nwait 3\nclose\n'
  } > "$out/help-$lang.demo"
  xvfb-run -a -s '-screen 0 640x480x24' "$help/tabiwaru" --dir "$help" --warp hanabi 1 --script "$out/help-$lang.demo" \
    >/dev/null 2>&1 || true
  n=0
  for name in items blocks mouse-keyboard gamepad-keys back-in-play; do
    if [ -f "$help/snap$n.bmp" ]; then convert "$help/snap$n.bmp" "$out/5$n-help-$lang-$name.png"; fi
    n=$((n + 1))
  done
done

# The stage editor on a copy of the first theme: with the mouse (a line
# dragged, a button's help chip, a warning before saving, the keys' list),
# then with the keyboard alone.
edit=$out/edit
cp -r "$build/game" "$edit"
rm -rf "$edit/record" "$edit"/snap*.bmp
printf '[Graphic]\r\nVGA=0\r\nWindowMode=1\r\n' > "$edit/block.ini"
script=$out/editor.demo
px=160
py=120
: > "$script"
emit "tabiwaru-demo 1"; emit "seed 1"; emit "fps 60"; emit "activate"; emit "wait 10"
emit "press 6"; emit "press W"
moveto 60 180; emit "mousedown"; emit "wait 2"; moveto 170 180; emit "mouseup"
moveto 228 60; click 228 60; moveto 150 150; shot   # a line of wide blocks, the variant picked
moveto 230 124; shot                                # the Undo button's help chip
emit "press 112"; emit "wait 2"; shot; emit "press 112"  # F1: the keys
emit "press Next"; emit "keydown Control"; emit "press Delete"; emit "keyup Control"  # stage 2 cleared
emit "press 113"; emit "wait 2"; shot               # F2: the checks before saving
emit "press Escape"; emit "press Escape"; emit "wait 2"; shot  # leaving asks first
emit "press N"; emit "wait 5"
xvfb-run -a -s '-screen 0 640x480x24' "$edit/tabiwaru" --dir "$edit" --edit 2424v03 --script "$script" >/dev/null 2>&1 || true
printf '[Graphic]\r\nVGA=0\r\nWindowMode=1\r\n[Control]\r\nKeyboard=1\r\n' > "$edit/block.ini"
: > "$script"
emit "tabiwaru-demo 1"; emit "seed 1"; emit "fps 60"; emit "activate"; emit "wait 10"
emit "press Next"; emit "press R"; emit "press M"; emit "press 8"
for step in 1 2 3 4 5 6; do emit "press Left"; emit "press Up"; done
emit "keydown Shift"; emit "press Left"; emit "press Left"; emit "press Up"; emit "wait 2"; shot
emit "press Space"; emit "keyup Shift"; emit "press Down"; emit "press Down"; emit "wait 2"; shot
xvfb-run -a -s '-screen 0 640x480x24' "$edit/tabiwaru" --dir "$edit" --edit 2424v03 --script "$script" >/dev/null 2>&1 || true
n=0
for name in mouse help-chip keys checks leave keyboard-rectangle keyboard-filled; do
  if [ -f "$edit/snap$n.bmp" ]; then convert "$edit/snap$n.bmp" "$out/$(printf %02d $((n + 80)))-editor-$name.png"; fi
  n=$((n + 1))
done

# The message box of a start without its data files.
broken=$out/broken
cp -r "$build/game" "$broken"
rm -f "$broken/data/1up.wav" "$broken/data/150eff.bmp"
cat > "$out/box.sh" <<BOX
#!/bin/sh
"$broken/tabiwaru" --dir "$broken" >/dev/null 2>&1 &
pid=\$!
sleep 3
import -window root "$out/99-message-box.png"
kill \$pid 2>/dev/null
BOX
xvfb-run -a -s '-screen 0 640x480x24' sh "$out/box.sh" || true

sheet=$out/contact-sheet.png
set -- "$out"/*.png
montage "$@" -tile 4x -geometry '320x240>+4+4' -label '%t' -pointsize 10 "$sheet" 2>/dev/null ||
  montage "$@" -tile 4x -geometry '320x240>+4+4' "$sheet"
echo "screens: $(ls "$out"/*.png | grep -vc contact-sheet) pictures, contact sheet $sheet"

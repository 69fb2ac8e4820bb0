#!/bin/sh
# The installer under Wine, in a Wine prefix of its own: installed silently
# for all users (into Program Files) and for the current user (into the
# user's programs folder), each with its Start menu entry; the installed game
# plays and keeps the player's files in %APPDATA%\tabiwaru\; the uninstaller
# removes the game and keeps those files, unless asked to remove them too.
# Usage: wine_installer_check.sh SETUP.exe   (exit 77: skipped)
set -u

setup=${1:?usage: wine_installer_check.sh SETUP.exe}
wine=${WINE:-wine}
if ! command -v "$wine" >/dev/null 2>&1; then
  echo "wine_installer_check: $wine is missing, skipped"
  exit 77
fi
[ -f "$setup" ] || { echo "wine_installer_check: no installer at $setup (make windows)"; exit 1; }

work=$(mktemp -d)
export WINEPREFIX="$work/prefix"
cleanup() {
  wineserver -k 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
"$wine" cmd /c exit >/dev/null 2>&1
c="$WINEPREFIX/drive_c"
appdata=$(find "$c/users" -maxdepth 3 -path '*/AppData/Roaming' ! -path '*/Public/*' | head -1)

# Waits up to a minute for a path to be gone (the uninstaller finishes from a copy of itself).
gone() {
  i=0
  while [ -e "$1" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
  [ ! -e "$1" ]
}

# One round: install (mode), play, uninstall (its options); $1 the mode, $2 the
# folder it must land in, $3 the Start menu's folder, $4 the uninstaller's options.
round() {
  mode=$1 dir=$2 menu=$3 options=$4
  "$wine" "$setup" /S "/$mode" >/dev/null 2>&1 || fail "$mode: the installer ended with $?"
  [ -f "$dir/tabiwaru.exe" ] || { fail "$mode: no tabiwaru.exe in $dir"; return; }
  [ -f "$dir/data/150font.bmp" ] || fail "$mode: no game data in $dir"
  [ -f "$dir/uninstall.exe" ] || fail "$mode: no uninstaller"
  [ -f "$menu/Tabiwaru.lnk" ] || fail "$mode: no Start menu entry in $menu"
  touch "$work/stamp"
  "$wine" "$dir/tabiwaru.exe" --headless --autoplay --seed 3 --frames 1500 --warp hanabi 1 >"$work/game.log" 2>&1 ||
    { fail "$mode: the installed game ended with $?"; head -5 "$work/game.log"; }
  [ -f "$appdata/tabiwaru/record/hanabi.brf" ] || fail "$mode: no record file in %APPDATA%\\\\tabiwaru"
  [ -z "$(find "$dir" -newer "$work/stamp")" ] || fail "$mode: the game wrote into its installed folder"
  "$wine" "$dir/uninstall.exe" /S $options >/dev/null 2>&1 || fail "$mode: the uninstaller ended with $?"
  # The copy goes on after the folder is gone (the player's files come last):
  # every program of this prefix ended.
  wineserver -w
  gone "$dir" || fail "$mode: left after the uninstall: $(find "$dir" | head -5)"
  [ ! -e "$menu/Tabiwaru.lnk" ] || fail "$mode: the Start menu entry is left"
}

round AllUsers "$c/Program Files/Tabiwaru" "$c/ProgramData/Microsoft/Windows/Start Menu/Programs" ""
[ -f "$appdata/tabiwaru/record/hanabi.brf" ] || fail "the uninstall removed the player's records"
"$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tabiwaru' >/dev/null 2>&1 &&
  fail "the uninstall entry is left in the registry"

round CurrentUser "$(dirname "$appdata")/Local/Programs/Tabiwaru" "$appdata/Microsoft/Windows/Start Menu/Programs" \
  /RemovePlayerFiles
[ ! -e "$appdata/tabiwaru" ] || fail "asked to, the uninstall left the player's files"

[ $failed -eq 0 ] && echo "wine_installer_check: ok (all users and current user: installed, played, uninstalled)"
exit $failed

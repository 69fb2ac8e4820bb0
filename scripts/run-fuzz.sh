#!/bin/sh
# Runs every fuzz target of BUILDDIR for SECONDS each, seeded from the bundled
# data of the game directory GAMEDIR (default BUILDDIR/game); fails on the
# first finding.
# usage: sh scripts/run-fuzz.sh BUILDDIR SECONDS [GAMEDIR]
set -eu
build=${1:?usage: run-fuzz.sh BUILDDIR SECONDS [GAMEDIR]}
seconds=${2:-60}
game=${3:-$build/game}
here=$(cd "$(dirname "$0")/.." && pwd)
tool="$game/tabiwaru-tool"
stage="$game/stage"
work="$build/fuzz-work"
[ -x "$tool" ] || { echo "run-fuzz: $tool is missing (build first)"; exit 1; }

rm -rf "$work/seeds"
for t in qdarc stage_set stage_text records ini comments bitmap demo shared_block script_text midi; do mkdir -p "$work/seeds/$t" "$work/corpus/$t"; done
mkdir -p "$work/artifacts"

# Seeds from the bundled themes, their comments and fresh records.
for archive in "$stage"/*.bt2; do
  base=$(basename "$archive" .bt2)
  cp "$archive" "$work/seeds/qdarc/$base.bt2"
  "$tool" archive pack --stored "$work/seeds/qdarc/$base-stored.bt2" "blockstg.bss=$archive"
  "$tool" archive extract "$archive" blockstg.bss "$work/seeds/stage_set/$base.bss"
  "$tool" stage dump "$archive" > "$work/seeds/stage_text/$base.stage"
done
for exp in "$stage"/*.exp; do
  base=$(basename "$exp" .exp)
  for n in 0 1 4; do
    { printf "\\00$n"; cat "$exp"; } > "$work/seeds/comments/$base-$n.exp"
  done
done
"$tool" records default "$work/seeds/records/default.brf"
cp "$here"/fuzz/seeds/ini/* "$work/seeds/ini/"
cp "$game"/data/*.bmp "$work/seeds/bitmap/"
cp "$here"/fuzz/seeds/demo/* "$work/seeds/demo/"
cp "$here"/fuzz/seeds/shared_block/* "$work/seeds/shared_block/"
cp "$here"/fuzz/seeds/script_text/* "$work/seeds/script_text/"
cp "$game"/midi/*.mid "$work/seeds/midi/"

status=0
for t in qdarc stage_set stage_text records ini comments bitmap demo shared_block script_text midi; do
  bin="$build/fuzz/fuzz_$t"
  [ -x "$bin" ] || { echo "run-fuzz: $bin is missing"; status=1; continue; }
  echo "run-fuzz: fuzz_$t for $seconds s"
  # Scripts with long waits and many lines are what the demo reader must bear.
  maxlen=
  [ "$t" = demo ] && maxlen=-max_len=262144
  if ! "$bin" $maxlen -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/$t-" "$work/corpus/$t" "$work/seeds/$t" > "$work/$t.log" 2>&1; then
    echo "run-fuzz: fuzz_$t found a fault; see $work/$t.log and $work/artifacts/"
    tail -40 "$work/$t.log"
    status=1
  else
    grep -E 'stat::number_of_executed_units|Done' "$work/$t.log" | tr '\n' ' '
    echo
  fi
done
exit $status

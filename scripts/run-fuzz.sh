#!/bin/sh
# Runs every fuzz target of BUILDDIR for SECONDS each, seeded from the
# committed seeds in fuzz/seeds/ and the bundled data of the game directory
# GAMEDIR (default BUILDDIR/game), with the format's dictionary from
# fuzz/dict/; fails on the first finding.
#   sh scripts/run-fuzz.sh BUILDDIR SECONDS [GAMEDIR]
# as many targets at a time as there are processors, the corpus in
# BUILDDIR/fuzz-work/corpus/;
#   sh scripts/run-fuzz.sh --long BUILDDIR SECONDS [GAMEDIR]
# every target at once, the corpus kept between runs in fuzz/corpus/ (not in
# git: only the seeds are).
set -eu
long=0
if [ "${1:-}" = --long ]; then
  long=1
  shift
fi
build=${1:?usage: run-fuzz.sh [--long] BUILDDIR SECONDS [GAMEDIR]}
seconds=${2:-60}
game=${3:-$build/game}
here=$(cd "$(dirname "$0")/.." && pwd)
tool="$game/tabiwaru-tool"
stage="$game/stage"
work="$build/fuzz-work"
targets="qdarc stage_set stage_text records ini comments bitmap demo shared_block script_text midi"
[ -x "$tool" ] || { echo "run-fuzz: $tool is missing (build first)"; exit 1; }

rm -rf "$work/seeds"
for t in $targets; do
  mkdir -p "$work/seeds/$t"
  if [ $long -eq 1 ]; then corpus="$here/fuzz/corpus/$t"; else corpus="$work/corpus/$t"; fi
  mkdir -p "$corpus"
done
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
cp "$game"/midi/*.mid "$work/seeds/midi/"
# The committed seeds (small pictures of every depth, not the big sheets:
# a bitmap's cost is its pixels).
for t in $targets; do
  [ -d "$here/fuzz/seeds/$t" ] && cp "$here"/fuzz/seeds/$t/* "$work/seeds/$t/"
done

# Inputs no larger than the format needs: a stage set is 27708 bytes, small
# pictures cover every path of the decoder; scripts with long waits and many
# lines are what the demo reader must bear.
options() {
  case $1 in
    stage_set) echo -max_len=27708 ;;
    bitmap) echo -max_len=4096 ;;
    demo) echo -max_len=262144 ;;
  esac
  [ -f "$here/fuzz/dict/$1.dict" ] && echo "-dict=$here/fuzz/dict/$1.dict"
  return 0
}

# Runs target $1 into its log; the exit status is the fuzzer's.
fuzz() {
  t=$1
  if [ $long -eq 1 ]; then corpus="$here/fuzz/corpus/$t"; else corpus="$work/corpus/$t"; fi
  # shellcheck disable=SC2046
  "$build/fuzz/fuzz_$t" $(options "$t") -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/$t-" "$corpus" "$work/seeds/$t" > "$work/$t.log" 2>&1
}

# What a finished run did: executions, and executions a second.
summary() {
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$1.log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$1.log")
  echo "run-fuzz: fuzz_$1: ${runs:-?} executions, ${rate:-?} a second"
}

report() {
  echo "run-fuzz: fuzz_$1 found a fault; see $work/$1.log and $work/artifacts/"
  tail -40 "$work/$1.log"
}

for t in $targets; do
  [ -x "$build/fuzz/fuzz_$t" ] || { echo "run-fuzz: $build/fuzz/fuzz_$t is missing"; exit 1; }
done

status=0
if [ $long -eq 1 ]; then
  echo "run-fuzz: every target at once for $seconds s, the corpus in fuzz/corpus/ (load $(cut -d' ' -f1-3 /proc/loadavg))"
  pids=
  for t in $targets; do
    fuzz "$t" &
    pids="$pids $!:$t"
  done
  for entry in $pids; do
    if wait "${entry%%:*}"; then summary "${entry#*:}"; else report "${entry#*:}"; status=1; fi
  done
else
  # As many targets at a time as there are processors, each for its seconds.
  jobs=$(nproc 2>/dev/null || echo 1)
  echo "run-fuzz: every target for $seconds s, $jobs at a time"
  set -- $targets
  while [ $# -gt 0 ]; do
    pids=
    n=0
    while [ $# -gt 0 ] && [ $n -lt "$jobs" ]; do
      fuzz "$1" &
      pids="$pids $!:$1"
      n=$((n + 1))
      shift
    done
    for entry in $pids; do
      if wait "${entry%%:*}"; then summary "${entry#*:}"; else report "${entry#*:}"; status=1; fi
    done
  done
fi
exit $status

#!/bin/sh
# The game in a real window beside Debian's lbreakout2 (when installed), in one
# X server of our own: each in play and idle in its menu, interleaved, a few
# rounds. Prints CPU seconds per second, peak memory, the spread of the
# intervals between presented frames (late: off the frames' beat; unchanged:
# a whole number of frames apart, the picture the same meanwhile, so nothing
# sent) and the time from exec to the first
# picture of the menu, each round with its ratios to lbreakout2 in the same
# round (the machine's load changes between rounds, much less within one),
# then the medians. lbreakout2 is kept in play: its bar follows its ball
# (present_log.c) and a click serves it again. A benchmark, not a test: it
# fails only when it cannot run.
# Usage: window.sh GAME_DIR   (BENCH_SECONDS=30 BENCH_RUNS=3 by default)
set -eu

game=${1:?usage: window.sh GAME_DIR}
game=$(cd "$game" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
seconds=${BENCH_SECONDS:-30}
menu_colours=16
runs=${BENCH_RUNS:-3}
lbreakout=$(command -v lbreakout2 || ls /usr/games/lbreakout2 2>/dev/null || true)

for tool in Xvfb xdotool cc; do
  command -v "$tool" >/dev/null 2>&1 || { echo "bench-window: $tool is missing (sh scripts/setup.sh --test)"; exit 1; }
done

work=$(mktemp -d)
xpid=
pid=
keeper=
cleanup() {
  for p in $keeper $pid $xpid; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# The present log, preloaded into both games alike.
cc -O2 -shared -fPIC -o "$work/present_log.so" "$here/window/present_log.c" -ldl

# A display of our own.
display=99
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
export DISPLAY=":$display"
i=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
  i=$((i + 1))
  [ $i -gt 100 ] && { echo "bench-window: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  sleep 0.1
done

# The game in a 640x480 window, its data shared, everything else its own.
mkdir -p "$work/tabiwaru" "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
for d in data stage midi wall; do ln -s "$game/$d" "$work/tabiwaru/$d"; done
printf '[Graphic]\nVGA=1\nWindowMode=1\nWindowWidth=640\nWindowHeight=480\n' >"$work/tabiwaru/block.ini"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"

# lbreakout2's settings of its own: its defaults (as it writes them on its
# first run), or the same with its frame rate capped at 100.
lb_home() {
  mkdir -p "$work/lb$1/.lgames"
  defaults="$work/lbdefault/.lgames/lbreakout2.conf"
  if [ "$1" = 100 ]; then
    if [ -f "$defaults" ]; then
      LC_ALL=C sed "s/^fps.*/fps$(printf '\273')1/" "$defaults" >"$work/lb$1/.lgames/lbreakout2.conf"
    else
      printf '@\nfps\2731\n' >"$work/lb$1/.lgames/lbreakout2.conf"
    fi
  fi
  echo "$work/lb$1"
}

wait_window() {
  i=0
  while [ -z "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)" ]; do
    i=$((i + 1))
    kill -0 "$pid" 2>/dev/null || { echo "bench-window: $1 ended before its window showed"; exit 1; }
    [ $i -gt 600 ] && { echo "bench-window: no window from $1"; exit 1; }
    sleep 0.1
  done
  wid=$(xdotool search --onlyvisible --pid "$pid" | head -1)
}

# lbreakout2 into a game of its original set, then a player that serves the
# ball and takes the continue when the lives run out; the preloaded log keeps
# the bar under the ball (KEEP_BALL).
lb_play() {
  xdotool mousemove --window "$wid" 181 270 click 1
  sleep 0.8
  xdotool mousemove --window "$wid" 181 279 click 1
  sleep 1
  (
    while :; do
      xdotool click 1 key y 2>/dev/null || exit 0
      sleep 0.5
    done
  ) &
  keeper=$!
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# One measured run: name, what, then the command.
measure() {
  name=$1 what=$2
  shift 2
  log="$work/present.log"
  : >"$log"
  start=$(date +%s%6N)
  keep=
  [ "$what" = play ] && [ "$name" != tabiwaru ] && keep=1
  env PRESENT_LOG="$log" PRESENT_MENU_COLOURS="$menu_colours" LD_PRELOAD="$work/present_log.so" HOME="${lbhome:-$work/home}" ${keep:+KEEP_BALL=1} "$@" \
    >"$work/out.log" 2>&1 &
  pid=$!
  wait_window "$name"
  if [ "$what" = play ] && [ "$name" != tabiwaru ]; then lb_play; fi
  sleep 2
  c0=$(cpu_ticks "$pid")
  t0=$(date +%s%6N)
  sleep "$seconds"
  c1=$(cpu_ticks "$pid")
  t1=$(date +%s%6N)
  hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
  # The log is a mapped file of a fixed size: its lines, without the zeros after them.
  tr -d '\000' <"$log" >"$log.txt"
  mv "$log.txt" "$log"
  # The menu's first picture: the first of enough colours (a black or loading
  # screen has a few; both menus some tens once shown, lbreakout2's as it fades in).
  menu=$(awk -v s="$start" -v need="$menu_colours" '$2 >= need { printf "%d", ($1 - s) / 1000; exit }' "$log")
  [ -n "$keeper" ] && { kill "$keeper" 2>/dev/null || true; wait "$keeper" 2>/dev/null || true; keeper=; }
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  ticks=$(getconf CLK_TCK)
  # Presents within a millisecond of each other are one frame.
  awk -v t0="$t0" -v t1="$t1" '$1 >= t0 && $1 <= t1 { if (n == 0 || $1 - last > 1000) { if (n > 0) print ($1 - last) / 1000; n++ } last = $1 }' \
    "$log" | sort -n >"$work/intervals"
  frames=$(wc -l <"$work/intervals")
  awk -v c="$((c1 - c0))" -v tk="$ticks" -v dt="$((t1 - t0))" -v hwm="$hwm" -v n="$frames" -v key="$name $what" \
    -v run="$run" -v menu="$menu" '
    { v[NR] = $1; sum += $1 }
    END {
      cpu = c / tk / (dt / 1e6)
      if (n > 1) {
        beat = v[int(n * 0.5) + 1]
        fps = n / (sum / 1000)
        # Late: off the beat of the frames. A whole number of frames apart is
        # frames whose picture did not change (nothing was sent): counted apart,
        # and as that many frames of the beat in the spread.
        late = 0; still = 0; m = 0
        for (i = 1; i <= n; i++) {
          k = int(v[i] / beat + 0.5)
          if (v[i] > 1.25 * beat && k >= 2 && v[i] - k * beat <= 0.25 * beat && k * beat - v[i] <= 0.25 * beat) {
            still++
            for (j = 0; j < k; j++) w[++m] = v[i] / k
          } else {
            if (v[i] > 1.25 * beat) late++
            w[++m] = v[i]
          }
        }
        for (i = 2; i <= m; i++) { x = w[i]; j = i - 1; while (j > 0 && w[j] > x) { w[j + 1] = w[j]; j-- } w[j + 1] = x }
        p50 = w[int(m * 0.5) + 1]; p99 = w[int(m * 0.99) + 1 > m ? m : int(m * 0.99) + 1]; mx = w[m]
        printf "%-22s cpu %.3f s/s  peak %5.1f MiB  %6.1f frames/s  interval p50 %.1f ms p99 %.1f ms max %.1f ms  late %d  unchanged %d%s\n",
               key, cpu, hwm / 1024, fps, p50, p99, mx, late, still, menu == "" ? "" : "  menu after " menu " ms"
      } else {
        printf "%-22s cpu %.3f s/s  peak %5.1f MiB  no frames presented (the picture did not change)%s\n", key, cpu,
               hwm / 1024, menu == "" ? "" : "  menu after " menu " ms"
      }
      printf "%s %d %s %.4f %.1f %s\n", key, run, n, cpu, hwm / 1024, menu == "" ? "-" : menu >> "'"$work/results"'"
    }' "$work/intervals"
}

# A copy without the set-group-id bit of the installed one: the loader ignores
# a preloaded library in a set-group-id program.
if [ -n "$lbreakout" ]; then
  cp "$lbreakout" "$work/lbreakout2"
  lbreakout="$work/lbreakout2"
fi

# lbreakout2 writes its settings when it ends: one short start makes its
# defaults, from which the capped settings are made.
if [ -n "$lbreakout" ]; then
  mkdir -p "$work/lbdefault"
  HOME="$work/lbdefault" "$lbreakout" >/dev/null 2>&1 &
  pid=$!
  wait_window lbreakout2
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  [ -f "$work/lbdefault/.lgames/lbreakout2.conf" ] || echo "bench-window: lbreakout2 wrote no settings; its cap may not apply"
fi

# The ratios of one round (or, with "all", the medians of every round's
# ratios and of the figures themselves): tabiwaru / lbreakout2.
ratios() {
  awk -v only="$1" '
    function median(list, count,   i, j, t) {
      for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (list[j] < list[i]) { t = list[i]; list[i] = list[j]; list[j] = t }
      return list[int((count + 1) / 2)]
    }
    { key = $1 " " $2; cpu[key, $3] = $5; mem[key, $3] = $6; menu[key, $3] = $7; runs[$3] = 1; keys[key] = 1 }
    END {
      split("play idle", whats, " ")
      split("lbreakout2 lbreakout2-100fps", others, " ")
      for (w = 1; w <= 2; w++) for (o = 1; o <= 2; o++) {
        ours = "tabiwaru " whats[w]; theirs = others[o] " " whats[w]
        if (!(theirs in keys)) continue
        nc = nm = 0
        for (r in runs) {
          if (only != "all" && r != only) continue
          if ((ours SUBSEP r) in cpu && (theirs SUBSEP r) in cpu && cpu[theirs, r] > 0) {
            c[++nc] = cpu[ours, r] / cpu[theirs, r]; m[++nm] = mem[ours, r] / mem[theirs, r]
          }
        }
        if (nc > 0) printf "  ratio to %-24s cpu %.2f  memory %.2f%s\n", theirs, median(c, nc), median(m, nm), only == "all" ? "  (median of " nc " rounds)" : ""
      }
      # Start-up: exec to the first picture of the menu, from the idle runs.
      ns = 0
      for (r in runs) {
        if (only != "all" && r != only) continue
        a = menu["tabiwaru idle", r]; b = menu["lbreakout2 idle", r]
        if (a != "" && a != "-" && b != "" && b != "-" && b > 0) { st[++ns] = a / b; ta[ns] = a; tb[ns] = b }
      }
      if (ns > 0) printf "  start to the first picture of the menu: tabiwaru %d ms, lbreakout2 %d ms, ratio %.2f%s\n", median(ta, ns), median(tb, ns), median(st, ns), only == "all" ? "  (medians of " ns " rounds)" : ""
      if (only != "all") exit
      for (key in keys) {
        nc = 0
        for (r in runs) if ((key SUBSEP r) in cpu) { c[++nc] = cpu[key, r]; m[nc] = mem[key, r] }
        printf "  %-24s cpu %.3f s/s  peak %.1f MiB  (medians)\n", key, median(c, nc), median(m, nc)
      }
    }' "$work/results"
}

echo "bench-window: ${runs} rounds of ${seconds} s runs, 640x480 windows on Xvfb :$display, load $(cut -d' ' -f1-3 /proc/loadavg)"
[ -n "$lbreakout" ] || echo "bench-window: lbreakout2 is not installed: only the game is measured (apt-get install lbreakout2)"
for run in $(seq 1 "$runs"); do
  echo "round $run"
  lbhome=
  measure tabiwaru play "$game/tabiwaru" --dir "$work/tabiwaru" --warp 2424v03 1 --autoplay
  if [ -n "$lbreakout" ]; then
    lbhome=$(lb_home default); measure lbreakout2 play "$lbreakout"
    lbhome=$(lb_home 100); measure lbreakout2-100fps play "$lbreakout"
  fi
  lbhome=
  measure tabiwaru idle "$game/tabiwaru" --dir "$work/tabiwaru"
  if [ -n "$lbreakout" ]; then
    lbhome=$(lb_home default); measure lbreakout2 idle "$lbreakout"
    lbhome=$(lb_home 100); measure lbreakout2-100fps idle "$lbreakout"
  fi
  ratios "$run"
done

echo "over the rounds (load now $(cut -d' ' -f1-3 /proc/loadavg)):"
ratios all

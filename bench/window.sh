#!/bin/sh
# The game in a real window beside Debian's lbreakout2 (when installed), in one
# X server of our own: each in play and idle in its menu, interleaved, a few
# runs each. Prints CPU seconds per second, peak memory and the spread of the
# intervals between presented frames, with the ratios. A benchmark, not a
# test: it fails only when it cannot run.
# Usage: window.sh GAME_DIR   (BENCH_SECONDS=30 BENCH_RUNS=3 by default)
set -eu

game=${1:?usage: window.sh GAME_DIR}
game=$(cd "$game" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
seconds=${BENCH_SECONDS:-30}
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

# lbreakout2 into a game of its original set, then a player that keeps serving
# the ball, sweeps the bar and takes the continue when the lives run out.
lb_play() {
  xdotool mousemove --window "$wid" 181 270 click 1
  sleep 0.8
  xdotool mousemove --window "$wid" 181 279 click 1
  sleep 1
  (
    step=40
    while :; do
      xdotool mousemove_relative -- "$step" 0 click 1 key y 2>/dev/null || exit 0
      step=$((-step))
      sleep 0.25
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
  env PRESENT_LOG="$log" LD_PRELOAD="$work/present_log.so" HOME="${lbhome:-$work/home}" "$@" >"$work/out.log" 2>&1 &
  pid=$!
  wait_window "$name"
  first=$(head -1 "$log" 2>/dev/null || true)
  [ "$name" != tabiwaru ] || [ -z "$first" ] || echo "$(( (first - start) / 1000 ))" >>"$work/startup"
  if [ "$what" = play ] && [ "$name" != tabiwaru ]; then lb_play; fi
  sleep 2
  c0=$(cpu_ticks "$pid")
  t0=$(date +%s%6N)
  sleep "$seconds"
  c1=$(cpu_ticks "$pid")
  t1=$(date +%s%6N)
  hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
  [ -n "$keeper" ] && { kill "$keeper" 2>/dev/null || true; wait "$keeper" 2>/dev/null || true; keeper=; }
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  ticks=$(getconf CLK_TCK)
  # Presents within a millisecond of each other are one frame.
  awk -v t0="$t0" -v t1="$t1" '$1 >= t0 && $1 <= t1 { if (n == 0 || $1 - last > 1000) { if (n > 0) print ($1 - last) / 1000; n++ } last = $1 }' \
    "$log" | sort -n >"$work/intervals"
  frames=$(wc -l <"$work/intervals")
  awk -v c="$((c1 - c0))" -v tk="$ticks" -v dt="$((t1 - t0))" -v hwm="$hwm" -v n="$frames" -v key="$name $what" '
    { v[NR] = $1; sum += $1 }
    END {
      cpu = c / tk / (dt / 1e6)
      if (n > 1) {
        p50 = v[int(n * 0.5) + 1]; p99 = v[int(n * 0.99) + 1 > n ? n : int(n * 0.99) + 1]; mx = v[n]
        fps = n / (sum / 1000)
        printf "%-22s cpu %.3f s/s  peak %5.1f MiB  %6.1f frames/s  interval p50 %.1f ms p99 %.1f ms max %.1f ms\n",
               key, cpu, hwm / 1024, fps, p50, p99, mx
      } else {
        printf "%-22s cpu %.3f s/s  peak %5.1f MiB  no frames presented (the picture did not change)\n", key, cpu, hwm / 1024
      }
      printf "%s %s %.4f %.1f\n", key, n, cpu, hwm / 1024 >> "'"$work/results"'"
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

echo "bench-window: ${runs} runs of ${seconds} s each, 640x480 windows on Xvfb :$display"
[ -n "$lbreakout" ] || echo "bench-window: lbreakout2 is not installed: only the game is measured (apt-get install lbreakout2)"
for run in $(seq 1 "$runs"); do
  echo "run $run"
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
done

echo "medians over the runs:"
awk '
  { key = $1 " " $2; n[key]++; cpu[key, n[key]] = $4; mem[key, n[key]] = $5 }
  function median(arr, key, count,   i, j, t, a) {
    for (i = 1; i <= count; i++) a[i] = arr[key, i]
    for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return a[int((count + 1) / 2)]
  }
  END {
    for (key in n) { c[key] = median(cpu, key, n[key]); m[key] = median(mem, key, n[key]) }
    for (key in n) printf "  %-24s cpu %.3f s/s  peak %.1f MiB\n", key, c[key], m[key]
    split("play idle", whats, " ")
    for (w = 1; w <= 2; w++) {
      ours = "tabiwaru " whats[w]
      for (key in n) {
        if (key !~ /^lbreakout2/ || key !~ whats[w] "$") continue
        printf "  ratio %-24s cpu %.2f  memory %.2f  (tabiwaru / lbreakout2)\n", key, c[ours] / c[key], m[ours] / m[key]
      }
    }
  }' "$work/results"
if [ -s "$work/startup" ]; then
  sort -n "$work/startup" | awk '{ v[NR] = $1 } END { printf "  tabiwaru start to first present: median %d ms (of %d)\n", v[int((NR + 1) / 2)], NR }'
fi

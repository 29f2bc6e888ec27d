# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The cost of a finer screen: CPU while letters fall at level 10 for 30 s (no keys pressed), on a plain
# screen and on one scaled by 2, where the stage draws its sprites at twice the resolution. Both are
# measured the same way, so their ratio is the figure; the absolute CPU of real play is measured above.
# Before the 30 s, screen_probe types level 10, clicks Start and reads the letters' fall from the screen
# for 2 s: each run shows that it plays at level 10.
bench_real_program yes
bench_build zorvane screen_probe
bench_display
mkdir -p "$BENCH_WORK/scale"
cp "$BENCH_BIN/app/zorvane" "$BENCH_WORK/scale/"

# Plays at level 10 for 30 s on the current display with QT_SCALE_FACTOR=$1: sets scale_cpu_pct and
# scale_pace_pct (the fall at level 10 read from the screen, "-" when it could not be read).
scale_playing() {
  local scale=$1 pid before after begin end ticks
  QT_SCALE_FACTOR=$scale "$BENCH_WORK/scale/zorvane" >/dev/null 2>&1 &
  pid=$!
  BENCH_PIDS+=("$pid")
  until xdotool search --onlyvisible --name '^Zorvane$' >/dev/null 2>&1; do
    sleep 0.01
  done
  sleep 0.5
  "$BENCH_BIN/bench/screen/screen_probe" pace 2 10 --scale "$scale" --keep >"$BENCH_WORK/scale/pace.txt" ||
    cat "$BENCH_WORK/scale/pace.txt" >&2
  scale_pace_pct=$(awk '$1 == "pace_level10_pct" { print $2; found = 1 } END { if (!found) print "-" }' \
    "$BENCH_WORK/scale/pace.txt")
  ticks=$(getconf CLK_TCK)
  before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  begin=$(date +%s%N)
  sleep 30
  after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  end=$(date +%s%N)
  scale_cpu_pct=$(awk -v used=$((after - before)) -v ticks="$ticks" -v ns=$((end - begin)) \
    'BEGIN { printf "%.2f", 100 * used / ticks / (ns / 1e9) }')
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

scale_playing 1
cpu_scale1=$scale_cpu_pct
pace_scale1=$scale_pace_pct
# A second X server with a screen twice as large.
mkfifo "$BENCH_WORK/scale/displayfd"
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3>"$BENCH_WORK/scale/displayfd" 2>/dev/null &
BENCH_PIDS+=($!)
read -r -t 20 scale_display <"$BENCH_WORK/scale/displayfd"
DISPLAY=":$scale_display" scale_playing 2
cpu_scale2=$scale_cpu_pct
pace_scale2=$scale_pace_pct
figure pace_level10_scale1_pct "$pace_scale1" "98..102" \
  "letters' fall on the screen at level 10 during the scale-1 run (2 s), as % of 10 pixels per 50 ms"
figure pace_level10_scale2_pct "$pace_scale2" "98..102" "the same during the scale-2 run"
figure cpu_falling_scale1_pct "$cpu_scale1" "-" "CPU of a core while letters fall at level 10 for 30 s, no keys pressed, screen scale 1"
figure cpu_falling_scale2_pct "$cpu_scale2" "-" "the same at screen scale 2 (sprites drawn at twice the resolution)"
figure cpu_scale2_to_scale1_ratio \
  "$(awk -v a="$cpu_scale2" -v b="$cpu_scale1" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')" \
  "<=1.5" "CPU at screen scale 2 divided by CPU at scale 1, both measured as above"

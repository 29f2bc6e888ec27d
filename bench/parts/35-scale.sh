# The cost of a finer screen: CPU while letters fall at level 10 for 30 s (no keys pressed), on a plain
# screen and on one scaled by 2, where the stage draws its sprites at twice the resolution. Both are
# measured the same way, so their ratio is the figure; the absolute CPU of real play is measured above.
bench_real_program yes
bench_build zorvane
bench_display
source "$BENCH_ROOT/tests/e2e/screen.sh"
mkdir -p "$BENCH_WORK/scale"
cp "$BENCH_BIN/app/zorvane" "$BENCH_WORK/scale/"

# Plays at level 10 for 30 s on the current display with QT_SCALE_FACTOR=$1: sets scale_cpu_pct.
scale_playing() {
  local scale=$1 pid window before after begin end ticks
  QT_SCALE_FACTOR=$scale "$BENCH_WORK/scale/zorvane" >/dev/null 2>&1 &
  pid=$!
  BENCH_PIDS+=("$pid")
  until window=$(xdotool search --onlyvisible --name '^Zorvane$' 2>/dev/null | head -1) && [[ -n "$window" ]]; do
    sleep 0.01
  done
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # Level 10 through the spin buttons' down arrow (1 -> 10), then Start, placed from the stage's corner.
  import -window root "$BENCH_WORK/scale/shot.png"
  find_stage_origin "$BENCH_WORK/scale/shot.png" "$X" "$Y"
  xdotool mousemove $((SX + (657 - 1) * scale)) $((SY + (50 - 1) * scale)) click 1
  xdotool mousemove $((SX + (596 - 1) * scale)) $((SY + (284 - 1) * scale)) click 1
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
# A second X server with a screen twice as large.
mkfifo "$BENCH_WORK/scale/displayfd"
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3>"$BENCH_WORK/scale/displayfd" 2>/dev/null &
BENCH_PIDS+=($!)
read -r -t 20 scale_display <"$BENCH_WORK/scale/displayfd"
DISPLAY=":$scale_display" scale_playing 2
cpu_scale2=$scale_cpu_pct
figure cpu_falling_scale1_pct "$cpu_scale1" "-" "CPU of a core while letters fall at level 10 for 30 s, no keys pressed, screen scale 1"
figure cpu_falling_scale2_pct "$cpu_scale2" "-" "the same at screen scale 2 (sprites drawn at twice the resolution)"
figure cpu_scale2_to_scale1_ratio \
  "$(awk -v a="$cpu_scale2" -v b="$cpu_scale1" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')" \
  "<=1.5" "CPU at screen scale 2 divided by CPU at scale 1, both measured as above"

# How fast letters really fall at levels 1, 5 and 10: the real window and game on the offscreen platform,
# the level typed into the level box and Start clicked; the letters' steps are timed in real time.
bench_real_program no
bench_build pace
"$BENCH_BIN/bench/pace/pace" 10 >"$BENCH_WORK/pace.txt"
for level in 1 5 10; do
  figure "pace_level${level}_pct" "$(awk -v l="$level" '$1 == l { print $2 }' "$BENCH_WORK/pace.txt")" "98..102" \
    "letters' fall at level $level over 10 s, as % of 10 pixels per step interval ($(awk -v l="$level" '$1 == l { print $3 }' "$BENCH_WORK/pace.txt") ms)"
done

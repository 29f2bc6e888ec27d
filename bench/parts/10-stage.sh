# The stage engine alone: what one 5 ms tick costs with the game's load and with growing numbers of
# sprites that all move and are checked for edges and collisions at every tick.
bench_real_program no
bench_build stage_bench
# One run per benchmark: the CSV reporter wants the same counters in every row.
for filter in '^BM_GameTick$' '^BM_MovingSprites/'; do
  "$BENCH_BIN/bench/stage/stage_bench" --benchmark_min_time=0.5 --benchmark_format=csv \
    --benchmark_filter="$filter" 2>/dev/null
done >"$BENCH_WORK/stage.csv"
# CPU time of one iteration in µs; columns: name, iterations, real_time, cpu_time, time_unit, ...
stage_tick_us() {
  awk -F, -v name="\"$1\"" '$1 == name { scale = $5 == "ns" ? 0.001 : ($5 == "ms" ? 1000 : 1)
    printf "%.1f", $4 * scale; found = 1; exit } END { if (!found) print "-" }' "$BENCH_WORK/stage.csv"
}
figure tick_game_us "$(stage_tick_us BM_GameTick)" "<=20" \
  "one tick with the game at its busiest: 20 falling letters, 40 rising shots, 20 explosions"
for n in 10 100 1000 10000; do
  target=-
  ((n == 1000)) && target="<=250"
  ((n == 10000)) && target="<=2500" # no worse than linear from the 1,000-sprite target
  figure "tick_${n}_us" "$(stage_tick_us "BM_MovingSprites/$n")" "$target" \
    "one tick with $n sprites all moving on the 510 x 510 stage, edges and collisions checked"
done

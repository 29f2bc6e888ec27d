# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The game's tick and the stage engine alone. tick_game_us: one 5 ms tick of the game as the program
# wires it (the game as the stage's listener, its pictures, Qt's text rasteriser), with a bot pressing
# the lowest letter's key eight times a second at level 10. tick_N_us: growing numbers of sprites that
# all move and are checked for edges and collisions at every tick.
bench_real_program no
bench_build game_tick stage_bench
"$BENCH_BIN/bench/game_tick/game_tick" 120 2>/dev/null >"$BENCH_WORK/game_tick.txt"
game_tick_value() { awk -v k="$1" '$1 == k { print $2; found = 1 } END { if (!found) print "-" }' "$BENCH_WORK/game_tick.txt"; }
figure tick_game_us "$(game_tick_value tick_game_us_mean)" "<=20" \
  "mean CPU time of 24,000 ticks of the game at level 10 (120 s of game time; $(game_tick_value tick_game_hits) hits, up to $(game_tick_value tick_game_sprites_peak) sprites), a bot pressing the lowest letter's key 8 times a second: the game's listener, pictures and Qt text rasteriser"
figure tick_game_us_worst "$(game_tick_value tick_game_us_worst)" "<=5000" \
  "slowest of the same ticks; a tick longer than its 5 ms period makes the next one late"
# Five runs of each size, the median kept: on a shared machine a single run swings by a fifth or more.
"$BENCH_BIN/bench/stage/stage_bench" --benchmark_min_time=0.5 --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv \
  --benchmark_filter='^BM_MovingSprites/' 2>/dev/null >"$BENCH_WORK/stage.csv"
# The median run's CPU time of one iteration in µs; columns: name, iterations, real_time, cpu_time,
# time_unit, ...
stage_tick_us() {
  awk -F, -v name="\"$1_median\"" '$1 == name { scale = $5 == "ns" ? 0.001 : ($5 == "ms" ? 1000 : 1)
    printf "%.1f", $4 * scale; found = 1; exit } END { if (!found) print "-" }' "$BENCH_WORK/stage.csv"
}
for n in 10 100 1000 10000; do
  target=-
  ((n == 1000)) && target="<=250"
  ((n == 10000)) && target="<=2500" # no worse than linear from the 1,000-sprite target
  figure "tick_${n}_us" "$(stage_tick_us "BM_MovingSprites/$n")" "$target" \
    "one tick with $n sprites all moving on the 510 x 510 stage, edges and collisions checked (median of 5 runs)"
done

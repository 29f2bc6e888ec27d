# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# F2 in play, with a practice history of 100,000 rounds (a classroom machine after a few years): how long
# the stage stands still while the practice record opens and reads them. screen_probe starts level 10,
# presses F2 a second later and reads the letters' fall from the game's window behind the record for 4 s;
# the longest the stage then showed no change, beyond its 50 ms step, is the stall.
bench_real_program yes
bench_build zorvane screen_probe
bench_display
fail() { echo "bench practice-record: $*" >&2; return 1; }
source "$BENCH_ROOT/tests/e2e/history_support.sh" # make_history: the same history as the e2e tests'
record_dir=$BENCH_WORK/practice-record
# The record's charts come from their module, loaded as the record opens: part of what F2 costs.
mkdir -p "$record_dir" && cp "$BENCH_BIN/app/zorvane" "$BENCH_BIN/app/figure_charts.so" "$record_dir/"
: >"$record_dir/probe.txt"
if make_history "$record_dir/data/zorvane/history.sqlite" 100000; then
  XDG_DATA_HOME=$record_dir/data "$record_dir/zorvane" >"$record_dir/game.log" 2>&1 &
  game_pid=$!
  BENCH_PIDS+=("$game_pid")
  sleep 2 # the window settles
  "$BENCH_BIN/bench/screen/screen_probe" f2 4 >"$record_dir/probe.txt" || cat "$record_dir/probe.txt" >&2
  kill "$game_pid" 2>/dev/null || true
fi
record_value() { awk -v k="$1" '$1 == k { print $2; found = 1 } END { if (!found) print "-" }' "$record_dir/probe.txt"; }
figure f2_stage_stall_ms "$(record_value f2_longest_still_ms)" "<=100" \
  "the longest the stage showed no step and no new letter, beyond its 50 ms step, over 4 s at level 10 (to the end of the watch) in which F2 opens the practice record of 100,000 rounds ($(record_value f2_steps) steps read)"

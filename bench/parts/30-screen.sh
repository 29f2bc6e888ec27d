# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on a real X server (Xvfb), measured from the outside by screen_probe: keys go in
# through XTEST and only what the screen shows counts.
bench_real_program yes
bench_build zorvane screen_probe
bench_display
probe=$BENCH_BIN/bench/screen/screen_probe

# Start-up until the stage's border is on the screen. Cold: the first start in a fresh directory, which
# writes both skin files; warm: later starts in the same directory.
screen_median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
screen_startup() { "$probe" startup "$1" | awk '$1 == "startup_ms" { print $2 }'; }
: >"$BENCH_WORK/cold.txt"
: >"$BENCH_WORK/warm.txt"
for run in 1 2 3 4 5 6 7; do
  dir=$BENCH_WORK/cold-$run
  mkdir -p "$dir" && cp "$BENCH_BIN/app/zorvane" "$dir/"
  screen_startup "$dir/zorvane" >>"$BENCH_WORK/cold.txt"
done
for run in 1 2 3 4 5 6 7 8 9 10 11; do
  screen_startup "$BENCH_WORK/cold-1/zorvane" >>"$BENCH_WORK/warm.txt"
done
figure startup_cold_ms "$(screen_median <"$BENCH_WORK/cold.txt")" "<=120" \
  "median of 7 first starts in a fresh directory (both skin files written) until the stage's border shows"
figure startup_warm_ms "$(screen_median <"$BENCH_WORK/warm.txt")" "<=80" \
  "median of 11 later starts in the same directory until the stage's border shows"

# The letters' fall at levels 1, 5 and 10, read from the screen: for each level typed into the level box
# and Start, 3 s of every letter's steps as the screen shows them.
mkdir -p "$BENCH_WORK/pace"
cp "$BENCH_BIN/app/zorvane" "$BENCH_WORK/pace/"
"$BENCH_WORK/pace/zorvane" >"$BENCH_WORK/pace.log" 2>&1 &
game_pid=$!
BENCH_PIDS+=("$game_pid")
sleep 2 # the window settles
"$probe" pace 3 1 5 10 >"$BENCH_WORK/probe.txt" || cat "$BENCH_WORK/probe.txt" >&2
kill "$game_pid" 2>/dev/null || true
probe_value() { awk -v k="$1" '$1 == k { print $2; found = 1 } END { if (!found) print "-" }' "$BENCH_WORK/probe.txt"; }
for level in 1 5 10; do
  interval=$((550 - 50 * level))
  figure "pace_level${level}_pct" "$(probe_value "pace_level${level}_pct")" "98..102" \
    "letters' fall on the screen at level $level over 3 s ($(probe_value "pace_level${level}_letters") letters, $(probe_value "pace_level${level}_steps") steps), as % of 10 pixels per $interval ms"
  figure "step_lateness_level${level}_ms_p95" "$(probe_value "step_lateness_level${level}_ms_p95")" "<=17" \
    "95th percentile of how late each of those steps showed against its due time (one every $interval ms from the letter's earliest step); slowest $(probe_value "step_lateness_level${level}_ms_max") ms"
done

# One session: idle with the window open, level 10, key-to-shot latency one key at a time and under
# load, a bot playing the right keys 4 times a second for 30 s, then Stop and idle again.
mkdir -p "$BENCH_WORK/session"
cp "$BENCH_BIN/app/zorvane" "$BENCH_WORK/session/"
"$BENCH_WORK/session/zorvane" >"$BENCH_WORK/session.log" 2>&1 &
game_pid=$!
BENCH_PIDS+=("$game_pid")
sleep 2 # the window settles before idle time is counted
"$probe" session "$game_pid" "$BENCH_XVFB_PID" 200 30 20 >"$BENCH_WORK/probe.txt" || cat "$BENCH_WORK/probe.txt" >&2
kill "$game_pid" 2>/dev/null || true

figure stage_rows_visible "$(probe_value stage_rows_visible)" "==510" \
  "rows of the stage's 510-row drawing area that show on the screen (the rest lie under the window's frame)"
figure key_presses "$(probe_value key_presses)" ">=200" \
  "keys pressed through XTEST at level 10, one at a time, each for a character seen falling"
figure key_presses_without_shot "$(probe_value key_without_shot)" "==0" \
  "presses whose shot never showed on the screen within 500 ms"
figure key_to_shot_visible_ms_p50 "$(probe_value key_ms_p50)" "-" \
  "median time from the key to the shot's pixels on the screen (its first step comes 10 ms after the key); a shot never shown counts as 500 ms"
figure key_to_shot_visible_ms_p95 "$(probe_value key_ms_p95)" "<=27" \
  "95th percentile of the same; 10 ms by the rules plus one 60 Hz frame"
figure key_to_shot_visible_ms_max "$(probe_value key_ms_max)" "<=35" "slowest of the same"
figure key_presses_under_load "$(probe_value key_under_load_presses)" ">=150" \
  "keys pressed at level 10 by a bot firing 8 a second for 20 s, with shots, explosions and new letters in flight"
figure key_presses_under_load_without_shot "$(probe_value key_under_load_without_shot)" "-" \
  "of those, presses whose shot never showed within 500 ms"
figure key_to_shot_under_load_ms_p95 "$(probe_value key_under_load_ms_p95)" "<=27" \
  "95th percentile of the time from the key to the shot's pixels under that load; a shot never shown counts as 500 ms"
figure key_to_shot_under_load_ms_max "$(probe_value key_under_load_ms_max)" "<=35" "slowest of the same"
figure cpu_playing_pct "$(probe_value cpu_playing_pct)" "<=1.5" \
  "the game process's CPU (all threads) over 30 s of a bot shooting 4 characters a second at level 10"
figure x_server_cpu_playing_pct "$(probe_value x_server_cpu_playing_pct)" "-" "the X server's CPU over the same 30 s"
figure cpu_playing_median_second_pct "$(probe_value cpu_playing_median_second_pct)" "-" \
  "the median of the game's CPU in each second of the same play, by the scheduler's run time (a burst of the machine moves it little)"
figure cpu_idle_pct "$(probe_value cpu_idle_pct)" "<=0.2" "the game process's CPU over 20 s with the window open before the first game"
figure cpu_idle_after_stop_pct "$(probe_value cpu_idle_after_stop_pct)" "<=0.2" \
  "the game process's CPU over 20 s after Stop, once the audio device (if one opened) has closed again"
figure rss_peak_mb "$(probe_value rss_peak_mb)" "<=40" "peak resident memory (VmHWM) after the play above"

# The same play with sound: the machine has no sound card, so SDL's dummy device takes the mix, at the pace
# a card would (a buffer every 5.8 ms), and the mixer and the limiter run as they do for a player.
mkdir -p "$BENCH_WORK/sound-session"
cp "$BENCH_BIN/app/zorvane" "$BENCH_WORK/sound-session/"
SDL_AUDIODRIVER=dummy "$BENCH_WORK/sound-session/zorvane" >"$BENCH_WORK/sound-session.log" 2>&1 &
game_pid=$!
BENCH_PIDS+=("$game_pid")
sleep 2
"$probe" session "$game_pid" "$BENCH_XVFB_PID" 0 30 10 >"$BENCH_WORK/probe.txt" || cat "$BENCH_WORK/probe.txt" >&2
kill "$game_pid" 2>/dev/null || true
figure cpu_playing_with_sound_pct "$(probe_value cpu_playing_pct)" "-" \
  "the game process's CPU over the same 30 s of play with an audio device taking the sound"
figure cpu_idle_with_sound_pct "$(probe_value cpu_idle_pct)" "-" \
  "the game process's CPU over 10 s with the window open before the first game, an audio device at hand (it opens at Start)"
figure audio_device_closed_after_stop_ms "$(probe_value audio_device_closed_after_stop_ms)" "-" \
  "from Stop until the audio device has closed again (its thread gone), after the last sound has ended"
figure cpu_idle_with_sound_after_stop_pct "$(probe_value cpu_idle_after_stop_pct)" "<=0.2" \
  "the game process's CPU over 10 s after Stop, once the audio device has closed again"
figure rss_peak_with_sound_mb "$(probe_value rss_peak_mb)" "-" "peak resident memory after that play"

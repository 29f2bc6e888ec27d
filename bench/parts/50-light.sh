# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# How light the game is on the machine, against a peer and a floor measured in the same run on the same
# X server: wake-ups by thread (voluntary and involuntary context switches in /proc/PID/task/*/status)
# and CPU at level 10 without keys and with a bot shooting the lowest letter every 150 ms, before the
# first Start and after Stop; the same of Tux Typing (Debian's tuxtype, a peer typing game) in its Comet
# Zap game, where the probe reads the comets' letters from its window and shoots the lowest one every
# 150 ms (nothing while no whole comet shows); and the start-up and memory of a bare Qt Widgets window of
# ours (bench/bare_qt). Both games use SDL's dummy audio driver, which takes the sound at a sound card's
# pace; the game with a sound server is measured in pipewire.
# The machine is shared: the ratios, each taken within this run, say more than the absolute figures.
bench_real_program yes
bench_build zorvane screen_probe bare_qt
bench_display
probe=$BENCH_BIN/bench/screen/screen_probe
light_seconds=10
light_dir=$BENCH_WORK/light
mkdir -p "$light_dir/home"
light_value() { awk -v k="$2" '$1 == k { print $2; found = 1 } END { if (!found) print "-" }' "$1"; }
light_ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a !~ /^[0-9.]+$/ || b !~ /^[0-9.]+$/ || b + 0 == 0) print "-"; else printf "%.2f", a / b }'; }
light_window() { # waits up to 20 s for a visible window of that name
  local _
  for _ in $(seq 200); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

# Ours.
cp "$BENCH_BIN/app/zorvane" "$light_dir/"
SDL_AUDIODRIVER=dummy "$light_dir/zorvane" >"$light_dir/game.log" 2>&1 &
game_pid=$!
BENCH_PIDS+=("$game_pid")
: >"$light_dir/game.txt"
if light_window '^Zorvane$'; then
  sleep 1 # the first frame settles before the probe looks for the stage
  "$probe" light "$game_pid" "$light_seconds" >"$light_dir/game.txt" || cat "$light_dir/game.txt" >&2
fi
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true

# Tux Typing: its menu into Comet Zap (the first game below Fish Cascade), the highlighted rank, the first
# word list; then the same spans without and with keys: every 150 ms the letter of the lowest comet read
# in its window, nothing while none shows.
: >"$light_dir/peer-falling.txt"
: >"$light_dir/peer-keys.txt"
if command -v /usr/games/tuxtype >/dev/null; then
  # The peer in its own default language, as a player starts it.
  env -u LANGUAGE HOME=$light_dir/home SDL_AUDIODRIVER=dummy /usr/games/tuxtype --window >"$light_dir/peer.log" 2>&1 &
  peer_pid=$!
  BENCH_PIDS+=("$peer_pid")
  if light_window '^Tux Typing$'; then
    peer_window=$(xdotool search --onlyvisible --name '^Tux Typing$' | head -1)
    xdotool mousemove 1270 1010 windowfocus --sync "$peer_window"
    sleep 3 # its menu is drawn
    for key in Down Return Return Return; do xdotool key "$key"; sleep 1.5; done
    sleep 1
    "$probe" watch "$peer_pid" "$light_seconds" 0 >"$light_dir/peer-falling.txt" || true
    "$probe" watch "$peer_pid" "$light_seconds" 150 >"$light_dir/peer-keys.txt" || true
  fi
  kill "$peer_pid" 2>/dev/null || true
  wait "$peer_pid" 2>/dev/null || true
fi

# The floor: a bare Qt window's start-up (until its grey-bordered square shows, as the game's stage) and
# its memory once shown.
: >"$light_dir/bare-startup.txt"
for run in 1 2 3 4 5 6 7; do
  "$probe" startup "$BENCH_BIN/bench/bare_qt/bare_qt" | awk '$1 == "startup_ms" { print $2 }' >>"$light_dir/bare-startup.txt"
done
: >"$light_dir/game-startup.txt"
for run in 1 2 3 4 5 6 7; do
  "$probe" startup "$light_dir/zorvane" | awk '$1 == "startup_ms" { print $2 }' >>"$light_dir/game-startup.txt"
done
light_median() { sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
"$BENCH_BIN/bench/bare_qt/bare_qt" >/dev/null 2>&1 &
bare_pid=$!
BENCH_PIDS+=("$bare_pid")
bare_rss=-
if light_window '^Zorvane$'; then
  sleep 1
  bare_rss=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$bare_pid/status")
fi
kill "$bare_pid" 2>/dev/null || true
wait "$bare_pid" 2>/dev/null || true

g=$light_dir/game.txt
figure wakeups_before_start_per_s "$(light_value "$g" wakeups_before_start_per_s)" "<=0.5" \
  "wake-ups a second of all the game's threads over ${light_seconds} s with the window open before the first Start (GUI thread $(light_value "$g" wakeups_before_start_gui_per_s))"
figure wakeups_falling_per_s "$(light_value "$g" wakeups_falling_per_s)" "-" \
  "the same at level 10, letters falling, no key pressed, once the audio device opened at Start has rested (GUI thread $(light_value "$g" wakeups_falling_gui_per_s), sound $(light_value "$g" wakeups_falling_audio_per_s), other $(light_value "$g" wakeups_falling_other_per_s))"
figure wakeups_keys_per_s "$(light_value "$g" wakeups_keys_per_s)" "-" \
  "the same with a bot shooting the lowest letter every 150 ms (GUI thread $(light_value "$g" wakeups_keys_gui_per_s), sound $(light_value "$g" wakeups_keys_audio_per_s), other $(light_value "$g" wakeups_keys_other_per_s))"
figure wakeups_after_stop_per_s "$(light_value "$g" wakeups_after_stop_per_s)" "<=0.5" \
  "the same over ${light_seconds} s after Stop, once the audio device has closed (GUI thread $(light_value "$g" wakeups_after_stop_gui_per_s))"
figure cpu_falling_pct "$(light_value "$g" cpu_falling_pct)" "-" "the game's CPU at level 10 without keys, over the same span"
figure cpu_keys_pct "$(light_value "$g" cpu_keys_pct)" "-" "the game's CPU with a bot shooting the lowest letter every 150 ms, over the same span"
figure rss_before_start_mb "$(light_value "$g" rss_before_start_mb)" "-" "the game's resident memory with the window open before the first Start"
figure rss_light_peak_mb "$(light_value "$g" rss_peak_mb)" "-" "the game's peak resident memory (VmHWM) after the spans above"

pf=$light_dir/peer-falling.txt
pk=$light_dir/peer-keys.txt
figure peer_cpu_falling_pct "$(light_value "$pf" cpu_watched_pct)" "-" "Tux Typing's CPU in Comet Zap over ${light_seconds} s without keys"
figure peer_cpu_keys_pct "$(light_value "$pk" cpu_watched_pct)" "-" \
  "Tux Typing's CPU in Comet Zap over ${light_seconds} s with the letter of the lowest comet read in its window pressed every 150 ms while one shows ($(light_value "$pk" keys_watched) keys in $(light_value "$pk" key_turns_watched) turns)"
figure peer_wakeups_falling_per_s "$(light_value "$pf" wakeups_watched_per_s)" "-" "Tux Typing's wake-ups a second without keys"
figure peer_rss_peak_mb "$(light_value "$pk" rss_peak_mb)" "-" "Tux Typing's peak resident memory after those spans"
figure cpu_vs_peer_ratio "$(light_ratio "$(light_value "$g" cpu_falling_pct)" "$(light_value "$pf" cpu_watched_pct)")" "<=0.25" \
  "the game's CPU at level 10 without keys over Tux Typing's in Comet Zap without keys"
figure cpu_vs_peer_with_keys_ratio "$(light_ratio "$(light_value "$g" cpu_keys_pct)" "$(light_value "$pk" cpu_watched_pct)")" "<=0.25" \
  "the same with the lowest letter shot every 150 ms in both"
figure wakeups_vs_peer_ratio "$(light_ratio "$(light_value "$g" wakeups_falling_per_s)" "$(light_value "$pf" wakeups_watched_per_s)")" "<=0.75" \
  "the game's wake-ups a second at level 10 without keys over Tux Typing's without keys"
figure rss_vs_peer_ratio "$(light_ratio "$(light_value "$g" rss_peak_mb)" "$(light_value "$pk" rss_peak_mb)")" "<=0.8" \
  "the game's peak resident memory over Tux Typing's"

game_startup=$(light_median "$light_dir/game-startup.txt")
bare_startup=$(light_median "$light_dir/bare-startup.txt")
figure bare_qt_startup_ms "$bare_startup" "-" "median of 7 starts of a bare Qt Widgets window (bench/bare_qt: the game's size, a label, a line edit, a button with CJK text) until its bordered square shows"
figure bare_qt_rss_mb "$bare_rss" "-" "that window's peak resident memory once shown"
figure startup_vs_bare_qt_ratio "$(light_ratio "$game_startup" "$bare_startup")" "<=1.3" \
  "median of 7 warm starts of the game until its stage shows ($game_startup ms) over the bare window's"
figure rss_above_bare_qt_mb "$(awk -v a="$(light_value "$g" rss_peak_mb)" -v b="$bare_rss" 'BEGIN { if (a !~ /^[0-9.]+$/ || b !~ /^[0-9.]+$/) print "-"; else printf "%.1f", a - b }')" "<=6" \
  "the game's peak resident memory above the bare window's"

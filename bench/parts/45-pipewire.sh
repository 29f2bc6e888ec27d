# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The sound at a real sound server: a private PipeWire (wireplumber, pipewire-pulse) whose default sink is
# a null sink, the program playing to it as it would to a desktop's, and the sink's monitor read by
# screen_probe, which times each key press to its shot's sound there.
bench_real_program yes
bench_build zorvane screen_probe
bench_display
source "$BENCH_ROOT/tests/e2e/sound_server.sh"
saved_runtime=$XDG_RUNTIME_DIR
pipewire_pids=()
if start_sound_server "$BENCH_WORK/pipewire" pipewire_pids; then
  mkdir -p "$BENCH_WORK/pipewire-game"
  cp "$BENCH_BIN/app/zorvane" "$BENCH_WORK/pipewire-game/"
  # Starts the game playing to the server and waits for its window and first frame; sets game_pid.
  start_pipewire_game() {
    "$BENCH_WORK/pipewire-game/zorvane" >"$BENCH_WORK/pipewire-game.log" 2>&1 &
    game_pid=$!
    BENCH_PIDS+=("$game_pid")
    for _ in $(seq 100); do xdotool search --onlyvisible --name '^Zorvane$' >/dev/null 2>&1 && break; sleep 0.1; done
    sleep "$1" # the first frame settles before the probe looks for the stage
  }
  stop_pipewire_game() {
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  }
  # Times keys to their shots' sounds at the sink's monitor: the output file, then screen_probe's sound
  # arguments (keys, and the silence before each key in ms).
  time_sounds() {
    local out=$1
    shift
    start_pipewire_game 0.5
    parecord --raw --device="$SOUND_SINK.monitor" --format=float32le --rate=48000 --channels=1 --latency-msec=10 2>/dev/null |
      "$BENCH_BIN/bench/screen/screen_probe" sound "$@" >"$out" || cat "$out" >&2
    stop_pipewire_game
  }
  time_sounds "$BENCH_WORK/pipewire.txt" 30
  # The first sound after a silence: each key once the sink has been silent for 2 s, so the game's audio
  # device has been quiet meanwhile.
  time_sounds "$BENCH_WORK/pipewire-silence.txt" 12 2000
  # After a pause long enough for the device to rest (10 s of quiet): the shot opens it again.
  time_sounds "$BENCH_WORK/pipewire-rest.txt" 6 11000

  # Wake-ups and CPU with the sound going to the server, and the server's own (pipewire, its pulse side).
  start_pipewire_game 1
  "$BENCH_BIN/bench/screen/screen_probe" light "$game_pid" 10 "${pipewire_pids[1]}" "${pipewire_pids[3]}" \
    >"$BENCH_WORK/pipewire-light.txt" || cat "$BENCH_WORK/pipewire-light.txt" >&2
  stop_pipewire_game
else
  : >"$BENCH_WORK/pipewire.txt"
  : >"$BENCH_WORK/pipewire-silence.txt"
  : >"$BENCH_WORK/pipewire-rest.txt"
  : >"$BENCH_WORK/pipewire-light.txt"
fi
kill "${pipewire_pids[@]}" 2>/dev/null || true
BENCH_PIDS+=("${pipewire_pids[@]}")
export XDG_RUNTIME_DIR=$saved_runtime
unset DBUS_SESSION_BUS_ADDRESS PULSE_SINK
pipewire_value() { awk -v k="$1" '$1 == k { print $2; found = 1 } END { if (!found) print "-" }' "${2:-$BENCH_WORK/pipewire.txt}"; }
figure key_to_sound_ms_p95 "$(pipewire_value key_to_sound_ms_p95)" "<=40" \
  "95th percentile of the time from a key to its shot's sound at a PipeWire null sink (30 keys, each once the sink is quiet)"
figure key_to_sound_ms_p50 "$(pipewire_value key_to_sound_ms_p50)" "-" "the median of the same"
figure key_presses_without_sound "$(pipewire_value key_presses_without_sound)" "==0" \
  "of those keys, the ones whose sound did not rise at the sink within 500 ms"
figure key_to_sound_after_silence_ms_p95 "$(pipewire_value key_to_sound_ms_p95 "$BENCH_WORK/pipewire-silence.txt")" "<=40" \
  "95th percentile of the time from a key to its shot's sound at the same sink, each key after 2 s of silence there (12 keys)"
figure key_presses_after_silence_without_sound "$(pipewire_value key_presses_without_sound "$BENCH_WORK/pipewire-silence.txt")" "==0" \
  "of those keys, the ones whose sound did not rise at the sink within 500 ms"
figure key_to_sound_after_rest_ms_p95 "$(pipewire_value key_to_sound_ms_p95 "$BENCH_WORK/pipewire-rest.txt")" "-" \
  "the same for keys after 11 s of silence (6 keys): the device rested after 10 s of quiet and opens again for the shot; median $(pipewire_value key_to_sound_ms_p50 "$BENCH_WORK/pipewire-rest.txt") ms"
pl=$BENCH_WORK/pipewire-light.txt
# Before this work the silent game woke 232 times a second at such a server, with about 4 % of a core.
figure wakeups_falling_pipewire_per_s "$(pipewire_value wakeups_falling_per_s "$pl")" "<=116" \
  "wake-ups a second of all the game's threads at level 10 without keys, nothing sounding (the audio device opened at Start has rested), with a PipeWire server at hand (GUI thread $(pipewire_value wakeups_falling_gui_per_s "$pl"), sound $(pipewire_value wakeups_falling_audio_per_s "$pl"))"
figure cpu_falling_pipewire_pct "$(pipewire_value cpu_falling_pct "$pl")" "<=2" "the game's CPU over the same span"
figure server_wakeups_falling_pipewire_per_s "$(pipewire_value wakeups_falling_server_per_s "$pl")" "-" \
  "the same span's wake-ups of the PipeWire daemon and its pulse side"
figure wakeups_keys_pipewire_per_s "$(pipewire_value wakeups_keys_per_s "$pl")" "-" \
  "the game's wake-ups a second with a bot shooting every 150 ms, the shots sounding through PipeWire (sound threads $(pipewire_value wakeups_keys_audio_per_s "$pl"); the server's $(pipewire_value wakeups_keys_server_per_s "$pl"))"
figure wakeups_after_stop_pipewire_per_s "$(pipewire_value wakeups_after_stop_per_s "$pl")" "<=0.5" \
  "the game's wake-ups a second after Stop with a PipeWire server at hand"

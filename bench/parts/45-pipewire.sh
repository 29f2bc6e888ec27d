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
  "$BENCH_WORK/pipewire-game/zorvane" >"$BENCH_WORK/pipewire-game.log" 2>&1 &
  game_pid=$!
  BENCH_PIDS+=("$game_pid")
  for _ in $(seq 100); do xdotool search --onlyvisible --name '^Zorvane$' >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 0.5 # the first frame settles before the probe looks for the stage
  parecord --raw --device="$SOUND_SINK.monitor" --format=float32le --rate=48000 --channels=1 --latency-msec=10 2>/dev/null |
    "$BENCH_BIN/bench/screen/screen_probe" sound 30 >"$BENCH_WORK/pipewire.txt" || cat "$BENCH_WORK/pipewire.txt" >&2
  kill "$game_pid" 2>/dev/null || true
else
  : >"$BENCH_WORK/pipewire.txt"
fi
kill "${pipewire_pids[@]}" 2>/dev/null || true
BENCH_PIDS+=("${pipewire_pids[@]}")
export XDG_RUNTIME_DIR=$saved_runtime
unset DBUS_SESSION_BUS_ADDRESS PULSE_SINK
pipewire_value() { awk -v k="$1" '$1 == k { print $2; found = 1 } END { if (!found) print "-" }' "$BENCH_WORK/pipewire.txt"; }
figure key_to_sound_ms_p95 "$(pipewire_value key_to_sound_ms_p95)" "<=40" \
  "95th percentile of the time from a key to its shot's sound at a PipeWire null sink (30 keys, each once the sink is quiet)"
figure key_to_sound_ms_p50 "$(pipewire_value key_to_sound_ms_p50)" "-" "the median of the same"
figure key_presses_without_sound "$(pipewire_value key_presses_without_sound)" "==0" \
  "of those keys, the ones whose sound did not rise at the sink within 500 ms"

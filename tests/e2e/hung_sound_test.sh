#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# A sound server that accepts the connection and never answers (a stale PULSE_SERVER, a hung
# pipewire-pulse): SDL's PulseAudio driver waits for it for half a minute. The game must not: at level 10,
# right after Start and through the first seconds, the letters keep falling and the keys keep firing; the
# player is told once on stderr that there is no sound; Stop and Start again do not block either; Esc
# ends the program with 0 at once, with the rounds played kept in the history. Esc before the opening is
# given up for waits at most a second for it.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
reader=${2:-}
[[ -x "$reader" ]] || fail "no glyph reader at '$reader'"
mkdir -m 700 "$E2E_TMP/runtime"

# SDL offers its PulseAudio driver only where the PulseAudio client library is installed.
ldconfig -p | grep 'libpulse\.so\.0 ' >/dev/null ||
  skip_test "libpulse0 is not installed (scripts/debian-packages.txt)"

socket="$E2E_TMP/pulse.sock"
python3 "$here/hung_sound_server.py" "$socket" >"$E2E_TMP/server.log" 2>&1 &
E2E_PIDS+=($!)
wait_until 10 test -S "$socket" || fail "the hung server did not start: $(cat "$E2E_TMP/server.log")"
export SDL_AUDIODRIVER=pulseaudio PULSE_SERVER="unix:$socket"

start_xvfb 1280x1024
start_program_and_find_stage "$1"
click_client() { xdotool mousemove $((SX - 1 + $1)) $((SY - 1 + $2)) click 1; }
no_sound_lines() { grep -c '^zorvane: no sound: ' "$E2E_TMP/out.log" || true; }

has_red() { red_letters_in_shot "$E2E_TMP/falling.png"; }
# Pixels in the colors of explosions on the stage, read by glyph_reader (quick enough to look often).
fire_pixels() {
  screenshot "$E2E_TMP/shots.png"
  XDG_RUNTIME_DIR="$E2E_TMP/runtime" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR= \
    "$reader" "$E2E_TMP/shots.png" "$SX" "$SY" --fire 2>>"$E2E_TMP/reader.log" | awk '$1 == "fire" { print $2 }'
}
has_fire() { (($(fire_pixels) > 30)); }
no_fire() { (($(fire_pixels) == 0)); }
# Whether the stage now differs from the one in the picture given.
stage_differs_from() {
  screenshot "$E2E_TMP/now.png"
  convert "$1" -crop "510x510+$SX+$SY" +repage "$E2E_TMP/before-stage.png"
  convert "$E2E_TMP/now.png" -crop "510x510+$SX+$SY" +repage "$E2E_TMP/now-stage.png"
  local differing
  differing=$(compare -metric AE "$E2E_TMP/before-stage.png" "$E2E_TMP/now-stage.png" null: 2>&1 || true)
  ((${differing%% *} > 20))
}
# Fails unless the letters move on in each of `rounds` looks at the stage, every one within two seconds.
expect_falling() {
  local rounds=$1 why=$2 round
  for ((round = 0; round < rounds; round++)); do
    screenshot "$E2E_TMP/look.png"
    wait_until 2 stage_differs_from "$E2E_TMP/look.png" || fail "$why: the stage stood still for two seconds"
  done
}
keys=(0 1 2 3 4 5 6 7 8 9 a b c d e f g h i j k l m n o p q r s t u v w x y z)
# Every character key once: the characters falling fire missiles up their lanes, which strike them.
expect_firing() {
  local why=$1
  wait_until 5 no_fire || fail "$why: explosions stay on the stage without a key"
  focus_window "$WINDOW"
  xdotool key --delay 10 "${keys[@]}"
  wait_until 3 has_fire || fail "$why: no explosions after the character keys"
}

# Level 10 through the level box's down arrow (1 wraps round to 10), then Start.
click_client 657 50
click_client 596 284
wait_until 5 has_red || fail "no red characters after Start"
expect_firing "right after Start"
expect_falling 4 "after the first keys"
wait_until 10 bash -c "grep -q '^zorvane: no sound: ' '$E2E_TMP/out.log'" ||
  fail "nothing said of the silence: $(cat "$E2E_TMP/out.log")"
[[ -s "$E2E_TMP/server.log" ]] || fail "the program never connected to the hung server"
expect_firing "once the silence was told"
expect_falling 2 "once the silence was told"

# Stop, and Start again: the opening asked for anew does not block either.
click_client 596 340
click_client 596 284
wait_until 5 has_red || fail "no red characters after the second Start"
expect_firing "after the second Start"
expect_falling 2 "after the second Start"

focus_window "$WINDOW"
started=$(date +%s%N)
xdotool key Escape
wait_for_exit "$PID" 10
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
[[ "$EXIT_CODE" == 0 ]] || fail "exit code $EXIT_CODE after Esc: $(cat "$E2E_TMP/out.log")"
echo "Esc ended the program in $elapsed_ms ms"
((elapsed_ms < 1500)) || fail "Esc took $elapsed_ms ms to end the program"
[[ $(no_sound_lines) == 1 ]] || fail "the silence was told $(no_sound_lines) times: $(cat "$E2E_TMP/out.log")"
# Both rounds, the stopped one and the one Esc ended, reached the history before the program ended.
db="$XDG_DATA_HOME/zorvane/history.sqlite"
rounds=$(sqlite3 "$db" 'SELECT count(*) FROM rounds' 2>&1) || fail "cannot read the history: $rounds"
[[ "$rounds" == 2 ]] || fail "the history holds $rounds rounds, not 2"

# Esc while the opening still hangs, before it is given up for: the program waits at most a second for
# the device, and its round is kept.
start_program_and_find_stage "$1"
click_client 596 284
wait_until 5 has_red || fail "no red characters after Start in the second run"
focus_window "$WINDOW"
xdotool key "${keys[@]}"
started=$(date +%s%N)
xdotool key Escape
wait_for_exit "$PID" 10
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
[[ "$EXIT_CODE" == 0 ]] || fail "exit code $EXIT_CODE after an early Esc: $(cat "$E2E_TMP/out.log")"
echo "Esc during the opening ended the program in $elapsed_ms ms"
((elapsed_ms < 2000)) || fail "Esc during the opening took $elapsed_ms ms to end the program"
rounds=$(sqlite3 "$db" 'SELECT count(*) FROM rounds' 2>&1) || fail "cannot read the history: $rounds"
[[ "$rounds" == 3 ]] || fail "the history holds $rounds rounds, not 3"
echo "hung sound test passed"

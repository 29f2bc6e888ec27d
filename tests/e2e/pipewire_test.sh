#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program's sound through a real sound server: a private PipeWire (with wireplumber and
# pipewire-pulse) whose default sink is a null sink, its monitor recorded with parecord. One key for a
# falling character: its shot's whoosh arrives first, with little below 80 Hz, then the impact's
# boom, a shot's flight later. Then every key in turn, fast, for four seconds: shots and impacts pile up
# by the dozen, and no sample at the sink reaches full scale. Esc still ends the program with 0.
# Usage: pipewire_test.sh PROGRAM GLYPH_READER
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
source "$here/sound_server.sh"

reader=${2:-}
[[ -x "$reader" ]] || fail "no glyph reader at '$reader'"
require_packages pipewire wireplumber pipewire-pulse pulseaudio-utils dbus-daemon sox
readonly rate=48000 window_ms=10

start_sound_server "$E2E_TMP/sound" E2E_PIDS || fail "no sound server"
capture="$E2E_TMP/sink.raw"
parecord --raw --device="$SOUND_SINK.monitor" --format=float32le --rate=$rate --channels=2 >"$capture" \
  2>"$E2E_TMP/parecord.log" &
recorder=$!
E2E_PIDS+=($recorder)

start_xvfb 1280x1024
start_program_and_find_stage "$1"
mkdir -m 700 "$E2E_TMP/reader-runtime"

# Sets LOWEST to the lowest character read with certainty that shows in no other lane, "" for none.
read_lowest() {
  local shot="$E2E_TMP/lanes.png" output lane y character score
  screenshot "$shot"
  output=$(XDG_RUNTIME_DIR="$E2E_TMP/reader-runtime" QT_QPA_PLATFORM=offscreen \
    "$reader" "$shot" "$SX" "$SY" 2>>"$E2E_TMP/reader.log") || fail "glyph_reader failed"
  local -A times=()
  while read -r lane y character score; do
    awk -v s="$score" 'BEGIN { exit !(s >= 0.95) }' && times[$character]=$((${times[$character]:-0} + 1))
  done <<<"$output"
  LOWEST=""
  while read -r lane y character score; do
    [[ "${times[$character]:-0}" == 1 ]] && { LOWEST=$character; return 0; }
  done <<<"$output"
  return 1
}

# The recording so far in windows of 10 ms: one line each, "full low" with the RMS of the whole sound and
# of what lies below 80 Hz (both channels mixed).
envelope() {
  local mixed="$E2E_TMP/mixed.raw"
  sox -t f32 -r $rate -c 2 "$capture" -t f32 -c 1 "$mixed" remix - 2>/dev/null || return 1
  paste <(od -An -v -f -w4 "$mixed") <(sox -t f32 -r $rate -c 1 "$mixed" -t f32 - sinc -80 | od -An -v -f -w4) |
    awk -v n=$((rate * window_ms / 1000)) '{ f += $1 * $1; l += $2 * $2 }
      NR % n == 0 { printf "%.4f %.4f\n", sqrt(f / n), sqrt(l / n); f = l = 0 }'
}

# Finds the one shot and its impact in the recording: the first window with sound is the shot's onset;
# the impact's onset is the first window after it whose part below 80 Hz is loud. Sets SHOT_MS and
# IMPACT_MS, and SHOT_LOW and IMPACT_LOW to the mean RMS below 80 Hz over the first 100 ms of each.
shot_and_impact() {
  read -r SHOT_MS IMPACT_MS SHOT_LOW IMPACT_LOW < <(envelope | awk -v w=$window_ms '
    !shot && $1 > 0.02 { shot = NR }
    shot && !impact && NR > shot && $2 > 0.06 { impact = NR }
    { low[NR] = $2 }
    END {
      if (!shot || !impact || NR < impact + 10) exit
      for (i = 0; i < 10; i++) { s += low[shot + i]; m += low[impact + i] }
      printf "%d %d %.4f %.4f\n", (shot - 1) * w, (impact - 1) * w, s / 10, m / 10
    }')
  [[ -n "${IMPACT_LOW:-}" ]]
}

# Start, then, once the program's stream is at the sink, one key for a character seen falling.
stream_open() { timeout 5 pactl list sink-inputs 2>/dev/null | grep -q "application.process.id = \"$PID\""; }
xdotool mousemove $((SX - 1 + 596)) $((SY - 1 + 284)) click 1
wait_until 10 stream_open || fail "the program opened no stream on the sound server: $(tail -3 "$E2E_TMP/out.log")"
wait_until 10 read_lowest || fail "no character seen falling after Start"
focus_window "$WINDOW"
xdotool key "$(tr 'A-Z' 'a-z' <<<"$LOWEST")"
wait_until 10 shot_and_impact ||
  fail "no shot followed by an impact at the sink: $(envelope | awk '$1 > 0.02' | head -3); the program said: $(tail -3 "$E2E_TMP/out.log")"
echo "the key of '$LOWEST': shot at ${SHOT_MS} ms, impact at ${IMPACT_MS} ms of the recording;" \
  "below 80 Hz: $SHOT_LOW after the shot, $IMPACT_LOW after the impact"
awk -v s="$SHOT_LOW" -v i="$IMPACT_LOW" 'BEGIN { exit !(s < 0.04 && i > 2 * s) }' ||
  fail "the shot's whoosh ($SHOT_LOW below 80 Hz) and the impact's boom ($IMPACT_LOW) are not told apart"
flight=$((IMPACT_MS - SHOT_MS))
((flight >= 100 && flight <= 450)) || fail "the impact came $flight ms after the shot, not a shot's flight later"

# Every key in turn for four seconds, about 36 a second.
keys=(0 1 2 3 4 5 6 7 8 9 a b c d e f g h i j k l m n o p q r s t u v w x y z)
typed=()
for ((i = 0; i < 4 * 36; i++)); do typed+=("${keys[i % 36]}"); done
xdotool key --delay 28 "${typed[@]}"
kill -0 "$PID" 2>/dev/null || fail "the program died while playing: $(tail -5 "$E2E_TMP/out.log")"
close_with_escape_and_expect_zero "$PID" "$WINDOW"
kill "$recorder"
wait "$recorder" 2>/dev/null || true

read -r peak loud full < <(od -An -v -f -w4 "$capture" | awk '
  { a = $1 < 0 ? -$1 : $1; if (a > p) p = a; if (a > 0.5) loud++; if (a >= 32766.5 / 32768) full++ }
  END { printf "%.4f %d %d\n", p, loud, full }')
echo "at the sink: peak $peak ($(awk -v p="$peak" 'BEGIN { printf "%.1f", 20 * log(p) / log(10) }') dBFS), $loud samples above half scale, $full at full scale"
((loud > 1000)) || fail "the sound of the fast play is missing or faint: peak $peak"
((full == 0)) || fail "$full samples at full scale"
echo "pipewire test passed"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The practice history with the real program: a round played with real keys (one wrong press, one hit)
# and stopped, a second round ended by closing the window; both are found in the database with the sqlite3
# tool, with the right counts. Started again, F2 opens "练习记录" with the rounds plotted; Esc closes it
# and leaves the game.
# Usage: history_test.sh PROGRAM GLYPH_READER
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
require_tools sqlite3:sqlite3

reader=${2:-}
[[ -x "$reader" ]] || fail "no glyph reader at '$reader'"
db="$XDG_DATA_HOME/zorvane/history.sqlite"
mkdir -m 700 "$E2E_TMP/runtime"

# Reads the falling characters; sets FALLING to the characters recognised with certainty and LANES to
# their number of lanes.
read_lanes() {
  local shot="$E2E_TMP/lanes.png" lane y character score
  screenshot "$shot"
  FALLING="" LANES=0
  local -A seen=()
  while read -r lane y character score; do
    [[ -z "${seen[$lane]:-}" ]] || continue
    awk -v s="$score" 'BEGIN { exit !(s >= 0.95) }' || continue
    seen[$lane]=1
    FALLING+=$character
    LANES=$((LANES + 1))
  done < <(XDG_RUNTIME_DIR="$E2E_TMP/runtime" QT_QPA_PLATFORM=offscreen "$reader" "$shot" "$SX" "$SY" 2>/dev/null)
}
all_lanes_read() {
  read_lanes
  ((LANES == 10))
}
# Runs the glyph reader on a fresh screenshot with the options given.
read_screen() {
  local shot="$E2E_TMP/read.png"
  screenshot "$shot"
  XDG_RUNTIME_DIR="$E2E_TMP/runtime" QT_QPA_PLATFORM=offscreen "$reader" "$shot" "$SX" "$SY" "$@" 2>/dev/null
}
# The practice count (characters launched) reads $1.
practice_count_is() { [[ $(read_screen --count | awk '$1 == "count" { print $2 }') == "$1" ]]; }
# Sets LOWEST to the stage row of the lowest character recognised (empty when none).
lowest_letter() { LOWEST=$(read_screen | awk 'NR == 1 { print $2 }'); }
some_letter() {
  lowest_letter
  [[ -n "$LOWEST" ]]
}
fallen_to() { some_letter && ((LOWEST >= $1)); }
rounds_in_db() { [[ -f "$db" ]] && [[ $(sqlite3 "$db" 'SELECT count(*) FROM rounds' 2>/dev/null) == "$1" ]]; }
press() { xdotool key "$(tr 'A-Z' 'a-z' <<<"$1")"; }
click_client() { xdotool mousemove $((SX - 1 + $1)) $((SY - 1 + $2)) click 1; }

start_xvfb 1280x1024

# First run, first round: Start, one key of a character that is not falling, one that is, then Stop.
start_program_and_find_stage "$1"
click_client 596 284 # Start
wait_until 10 all_lanes_read || fail "after Start, read only $LANES lanes ($FALLING)"
target=${FALLING:0:1}
wrong=""
for candidate in Q X 7 J Z 3 K V 8 W; do
  [[ "$FALLING" == *"$candidate"* ]] || { wrong=$candidate; break; }
done
[[ -n "$wrong" ]] || fail "every candidate for a wrong press is falling: $FALLING"
echo "falling $FALLING: pressing $wrong (wrong) and $target (hit)"
press "$wrong"
press "$target"
# The hit launches a replacement: the practice count goes from 10 to 11.
wait_until 10 practice_count_is 11 || fail "no hit on $target: the practice count does not read 11"
click_client 596 340 # Stop
wait_until 10 rounds_in_db 1 || fail "the stopped round is not in the database"
row=$(sqlite3 "$db" 'SELECT level, launched, hits, lost, wrong_presses, accuracy_text FROM rounds')
[[ "$row" == "1|11|1|0|1|"* ]] || fail "first round recorded as '$row', expected level 1, 11 launched, 1 hit, 0 lost, 1 wrong"
[[ $(sqlite3 "$db" "SELECT hits FROM round_keys WHERE key = '$target'") == 1 ]] || fail "no hit on key $target"
[[ $(sqlite3 "$db" "SELECT wrong_presses FROM round_keys WHERE key = '$wrong'") == 1 ]] ||
  fail "no wrong press on key $wrong"
started=$(sqlite3 "$db" 'SELECT started_at FROM rounds')
[[ "$started" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}$ ]] ||
  fail "start time '$started' is not ISO 8601 with an offset"

# Second round: Start, a moment of play, then the window is closed. At level 1 the characters step
# 10 pixels every 500 ms: 30 pixels further down, the round has lasted more than a second.
click_client 596 284
wait_until 10 some_letter || fail "no characters after the second Start"
wait_until 10 fallen_to $((LOWEST + 30)) || fail "the characters did not fall 30 pixels (lowest at $LOWEST)"
close_with_escape_and_expect_zero "$PID" "$WINDOW"
rounds_in_db 2 || fail "the round ended by closing the window is not in the database"
duration=$(sqlite3 "$db" 'SELECT duration_ms FROM rounds WHERE id = 2')
((duration >= 1000 && duration < 30000)) || fail "second round lasted $duration ms"
grep -q 'practice history' "$E2E_TMP/out.log" && fail "unexpected history message: $(cat "$E2E_TMP/out.log")"

# Second run: F2 opens the practice record with both rounds plotted.
start_program_and_find_stage "$1"
main=$WINDOW
focus_window "$main"
xdotool key F2
record=$(wait_for_window '练习记录' 20) || fail "F2 opened no practice record window"
# The window shows at once and fills in when the history has been read.
chart_has_line() {
  screenshot "$E2E_TMP/history.png"
  window_geometry "$record"
  line_pixels=$(convert "$E2E_TMP/history.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -alpha off \
    -fill black +opaque '#14967a' -fill white -opaque '#14967a' -format '%[fx:int(mean*w*h+0.5)]' info:)
  ((line_pixels > 40))
}
wait_until 10 chart_has_line || fail "the charts show no line ($line_pixels pixels of the line color)"
cp "$E2E_TMP/history.png" "${E2E_SCREENSHOT_DIR:-$E2E_TMP}/history.png" 2>/dev/null || true
echo "chart line: $line_pixels pixels"

focus_window "$record"
xdotool key Escape
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^练习记录\$' >/dev/null 2>&1" ||
  fail "Esc did not close the practice record"
kill -0 "$PID" 2>/dev/null || fail "Esc in the practice record ended the game"
close_with_escape_and_expect_zero "$PID" "$main"
rounds_in_db 2 || fail "a run without Start recorded a round"
echo "history test passed"

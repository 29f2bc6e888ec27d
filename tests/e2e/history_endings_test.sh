#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# Nothing lost but what a kill -9 takes, with the real program:
# - rounds that another program's write lock kept waiting are written by themselves within about two
#   seconds of the lock's end, with no round played and no key pressed meanwhile;
# - SIGTERM, SIGHUP and SIGINT end the program as closing its window does (exit code 0): the round in
#   play is kept, and so are the rounds left waiting;
# - the X server going away keeps the round in play too;
# - a FIFO as the history (SQLite would wait in it for ever) holds up neither the game, nor its closing,
#   nor the practice record shown alone.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
source "$here/history_support.sh"

start_xvfb 1280x1024
make_history "$db" 3

# Starts a round and waits until its letters fall: a round in play.
start_a_round() {
  click_client 596 284 # Start
  wait_until 10 letters_show || fail "no letters after Start"
}

# 1. Rounds waiting behind a write lock are written within about two seconds of its end, by themselves.
# (The line comes once the write has waited out its 5 s for the lock: from then on the round only waits.)
start_program_and_find_stage "$1"
hold_lock "$db" write
play_a_round
wait_until 20 grep -q 'cannot be written now' "$E2E_TMP/out.log" || fail "no line on the lock: $(cat "$E2E_TMP/out.log")"
[[ $(rounds_in "$db") == 3 ]] || fail "a round was written under the lock"
release_lock
released=$(now_ms)
wait_until 4 bash -c "[[ \$(sqlite3 '$db' 'SELECT count(*) FROM rounds') == 4 ]]" ||
  fail "the waiting round was not written after the lock ended: $(rounds_in "$db") rounds"
echo "the waiting round written $(($(now_ms) - released)) ms after the lock ended"

# 2. A signal while a round is in play and another waits behind a lock: the process ends with 0 and both
#    rounds are kept, for each of the signals a logout, a shutdown or Ctrl+C sends.
kept=4
for signal in TERM HUP INT; do
  hold_lock "$db" write
  play_a_round # waits for the lock
  start_a_round # in play when the signal comes
  release_lock
  kill -s "$signal" "$PID"
  wait_for_exit "$PID" 10
  [[ "$EXIT_CODE" == 0 ]] || fail "SIG$signal: exit code $EXIT_CODE: $(cat "$E2E_TMP/out.log")"
  kept=$((kept + 2))
  [[ $(rounds_in "$db") == "$kept" ]] || fail "SIG$signal: $(rounds_in "$db") rounds kept, expected $kept"
  grep -q 'not kept' "$E2E_TMP/out.log" && fail "SIG$signal: rounds were lost: $(cat "$E2E_TMP/out.log")"
  echo "SIG$signal: exit 0, the round in play and the waiting round kept"
  start_program_and_find_stage "$1"
done

# 3. The X server goes away while a round is in play: the round is kept.
start_a_round
kill "${E2E_PIDS[0]}" # the Xvfb
wait_for_exit "$PID" 10
echo "the X server gone: exit code $EXIT_CODE"
((EXIT_CODE < 128)) || fail "the program ended by a signal when the X server went: $EXIT_CODE"
kept=$((kept + 1))
[[ $(rounds_in "$db") == "$kept" ]] || fail "the round in play was not kept when the X server went: $(rounds_in "$db")"
grep 'X11 connection broke' "$E2E_TMP/out.log" || true
rm -f "$E2E_TMP/displayfd"
start_xvfb 1280x1024

# 4. A FIFO as the history: the game plays, Esc ends it at once and says why the round was not kept; the
#    practice record shown alone shows and closes at once.
export XDG_DATA_HOME="$E2E_TMP/fifo"
mkdir -p "$XDG_DATA_HOME/zorvane"
mkfifo "$XDG_DATA_HOME/zorvane/history.sqlite"
start_program_and_find_stage "$1"
play_a_round
closing=$(now_ms)
close_with_escape_and_expect_zero "$PID" "$WINDOW"
closed=$(($(now_ms) - closing))
echo "closed with a FIFO as the history in $closed ms"
((closed < 2500)) || fail "closing took $closed ms with a FIFO as the history"
grep -q '1 round was not kept (history.sqlite is a FIFO' "$E2E_TMP/out.log" ||
  fail "no line says why the round was not kept: $(cat "$E2E_TMP/out.log")"
program=$(install_program_copy "$1")
"$program" --history >"$E2E_TMP/alone.log" 2>&1 &
PID=$!
E2E_PIDS+=($PID)
record=$(wait_for_window '练习记录' 30) || fail "--history showed no window with a FIFO: $(cat "$E2E_TMP/alone.log")"
closing=$(now_ms)
close_with_escape_and_expect_zero "$PID" "$record"
closed=$(($(now_ms) - closing))
((closed < 2500)) || fail "closing the practice record took $closed ms with a FIFO as the history"
[[ -p "$XDG_DATA_HOME/zorvane/history.sqlite" ]] || fail "the FIFO was moved or replaced"
echo "history endings test passed"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# Practice aimed at the weak keys, with the real program: a history of 20 rounds in which K was hit 2 times
# in 10 and every other key always; F2, then Alt+P in the practice record starts a round at level 10 in
# the main window, whose caption says so. After 30 s without a key the round is stopped and read back with
# the sqlite3 tool: K came at least three times as often as a normal round gives it (1/52), at least 20
# different keys came, and the round is kept as a weak-key round. Stop gives the plain caption back.
# Usage: weak_keys_test.sh PROGRAM
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
source "$here/history_support.sh"
require_tools sqlite3:sqlite3 xdotool:xdotool

# 20 rounds: K launched once in each of the first ten and hit in two of them; every other key launched
# twice a round and always hit.
mkdir -p "$(dirname "$db")"
sqlite3 "$db" >/dev/null <<SQL || fail "cannot make the history"
PRAGMA journal_mode = WAL;
$HISTORY_SCHEMA
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO rounds SELECT i, '2026-12-12T15:04:05+01:00', 60000, 3, 70 + (i <= 10), 70 + (i <= 2), (i > 2 AND i <= 10),
  0, '99.0%', 99.0, '1.2字/秒', 1.2, 'normal' FROM n;
WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < 35)
INSERT INTO round_keys SELECT r.id, substr('0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ', c.x + 1, 1), 2, 2, 0, 0
  FROM rounds r, c WHERE c.x != 20;
INSERT INTO round_keys SELECT id, 'K', 1, id <= 2, id > 2, 0 FROM rounds WHERE id <= 10;
PRAGMA wal_checkpoint(TRUNCATE);
SQL
[[ $(sqlite3 "$db" "SELECT sum(launched) || '/' || sum(hits) FROM round_keys WHERE key = 'K'") == 10/2 ]] ||
  fail "the history does not hold K hit 2 times in 10"

start_xvfb 1280x1024
start_program_and_find_stage "$1"
main=$WINDOW
focus_window "$main"
# The client area starts one pixel above and left of the stage's drawing area; the level box is at
# 592, 32 there, 56 x 24.
xdotool mousemove $((SX - 1 + 592 + 28)) $((SY - 1 + 32 + 12)) click 1
xdotool key ctrl+a 1 0
xdotool key F2
record=$(wait_for_window '练习记录' 20) || fail "F2 opened no practice record window"
focus_window "$record"
xdotool key alt+p

caption_is() { [[ $(xdotool getwindowname "$main" 2>/dev/null) == "$1" ]]; }
rounds_in_db() { [[ $(sqlite3 "$db" 'SELECT count(*) FROM rounds' 2>/dev/null) == "$1" ]]; }
wait_until 10 caption_is "Zorvane - 薄弱键练习" ||
  fail "the caption reads '$(xdotool getwindowname "$main")' after Alt+P: $(tail -5 "$E2E_TMP/out.log")"
echo "caption: $(xdotool getwindowname "$main")"
screenshot "$E2E_TMP/weak-keys.png"
cp "$E2E_TMP/weak-keys.png" "${E2E_SCREENSHOT_DIR:-$E2E_TMP}/weak-keys.png" 2>/dev/null || true
sleep 30 # the round itself: 30 s without a key
kill -0 "$PID" 2>/dev/null || fail "the program has ended: $(tail -5 "$E2E_TMP/out.log")"
xdotool mousemove $((SX - 1 + 596)) $((SY - 1 + 340)) click 1 # Stop
wait_until 10 rounds_in_db 21 || fail "the stopped round is not in the database"
wait_until 5 caption_is "Zorvane" || fail "after Stop the caption reads '$(xdotool getwindowname "$main")'"

IFS='|' read -r level mode launched duration < <(sqlite3 "$db" 'SELECT level, mode, launched, duration_ms FROM rounds WHERE id = 21')
k=$(sqlite3 "$db" "SELECT coalesce(sum(launched), 0) FROM round_keys WHERE round_id = 21 AND key = 'K'")
keys=$(sqlite3 "$db" 'SELECT count(*) FROM round_keys WHERE round_id = 21 AND launched > 0')
echo "kept round: level $level, mode $mode, $launched launched in $duration ms, K $k times, $keys different keys"
[[ "$mode" == weak_keys ]] || fail "the round is kept with mode '$mode'"
[[ "$level" == 10 ]] || fail "the round ran at level $level, not 10"
((duration >= 30000)) || fail "the round lasted only $duration ms"
# K's share of the draw is 1/3 x 1/52 + 2/3 x (17/52) / (10/20 + 25/52 + 17/52) = 0.173, 9 times its
# normal share: over some 130 launches, about 22 of them K, this bound fails by chance less than once in
# 10,000 runs.
((k * 52 >= 3 * launched)) || fail "K came $k times in $launched launches: less than 3 x 1/52 of them"
((keys >= 20)) || fail "only $keys different keys came up"
grep -q 'practice history' "$E2E_TMP/out.log" && fail "unexpected history message: $(cat "$E2E_TMP/out.log")"
close_with_escape_and_expect_zero "$PID" "$main"

# The practice record shown alone (--history): Alt+P opens the main window with the round running in it.
program=$(install_program_copy "$1")
"$program" --history >"$E2E_TMP/alone.log" 2>&1 &
PID=$!
E2E_PIDS+=($PID)
record=$(wait_for_window '练习记录' 20) || fail "--history showed no practice record: $(cat "$E2E_TMP/alone.log")"
focus_window "$record"
xdotool key alt+p
main=$(wait_for_window 'Zorvane - 薄弱键练习' 20) ||
  fail "Alt+P in the practice record shown alone opened no weak-key round: $(cat "$E2E_TMP/alone.log")"
wait_until 10 rounds_in_db 21 || fail "the history changed before the round ended"
close_with_escape_and_expect_zero "$PID" "$main"
wait_until 10 rounds_in_db 22 || fail "the round played from --history is not kept"
[[ $(sqlite3 "$db" 'SELECT mode FROM rounds WHERE id = 22') == weak_keys ]] || fail "the second round is not a weak-key round"
echo "weak keys test passed"

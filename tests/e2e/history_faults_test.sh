#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# Faults of the practice history with the real program:
# - a damaged history file is moved aside (bytes untouched), a fresh one takes the next round, and one line
#   on stderr says so;
# - a history written by a newer Zorvane is left byte for byte where it is, and one line says the rounds are
#   not recorded;
# - an unwritable data directory costs the rounds but not the game: one line when they cannot be written,
#   one at the end saying how many were not kept;
# - memory that runs out inside SQLite at any step of the opening of a large healthy history is no damage:
#   the file is never moved aside nor changed, and the lines say it was memory;
# - the practice record shown alone makes nothing where there is no history, and fits a 640 x 480 screen.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
source "$here/history_support.sh"

history_lines() { grep -c 'practice history' "$E2E_TMP/out.log" || true; }

start_xvfb 1280x1024

# A damaged file.
data="$XDG_DATA_HOME/zorvane"
mkdir -p "$data"
head -c 3000 /dev/urandom >"$data/history.sqlite"
cp "$data/history.sqlite" "$E2E_TMP/damaged-copy"
start_program_and_find_stage "$1"
wait_until 10 bash -c "ls '$data'/history.sqlite.damaged-* >/dev/null 2>&1" || fail "the damaged file was not moved aside"
aside=$(ls "$data"/history.sqlite.damaged-*)
[[ "$aside" =~ damaged-[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || fail "moved aside as $aside"
cmp -s "$aside" "$E2E_TMP/damaged-copy" || fail "the damaged file changed when it was moved aside"
play_a_round
wait_until 10 bash -c "[[ \$(sqlite3 '$data/history.sqlite' 'SELECT count(*) FROM rounds' 2>/dev/null) == 1 ]]" ||
  fail "the fresh history has no round"
close_with_escape_and_expect_zero "$PID" "$WINDOW"
[[ $(history_lines) == 1 ]] || fail "expected one line about the history, got: $(cat "$E2E_TMP/out.log")"
grep 'moved aside' "$E2E_TMP/out.log" || fail "no line says the file was moved aside"

# A history written by a newer Zorvane (schema version 3): not moved aside, not changed, the round not
# recorded, one line saying why; F2 shows nothing of it.
export XDG_DATA_HOME="$E2E_TMP/newer"
newer="$XDG_DATA_HOME/zorvane/history.sqlite"
make_history "$newer" 3
sqlite3 "$newer" "PRAGMA user_version = 3; ALTER TABLE rounds ADD COLUMN finger TEXT; PRAGMA wal_checkpoint(TRUNCATE)" \
  >/dev/null || fail "cannot make a newer history"
cp "$newer" "$E2E_TMP/newer-copy"
start_program_and_find_stage "$1"
play_a_round
focus_window "$WINDOW"
xdotool key F2
record=$(wait_for_window '练习记录' 20) || fail "F2 opened no practice record window"
close_with_escape_and_expect_zero "$PID" "$WINDOW"
cmp -s "$newer" "$E2E_TMP/newer-copy" || fail "the newer history changed"
[[ -z $(ls "$XDG_DATA_HOME/zorvane" | grep damaged) ]] || fail "the newer history was moved aside"
[[ $(sqlite3 "$newer" 'SELECT count(*) FROM rounds') == 3 ]] || fail "a round was recorded in the newer history"
[[ $(history_lines) == 1 ]] || fail "expected one line about the newer history, got: $(cat "$E2E_TMP/out.log")"
grep 'newer Zorvane' "$E2E_TMP/out.log" || fail "no line says the history is a newer Zorvane's"

# An unwritable data directory: immutable (which holds even for root), or read-only for anyone else.
export XDG_DATA_HOME="$E2E_TMP/locked"
mkdir -p "$XDG_DATA_HOME/zorvane"
chmod 555 "$XDG_DATA_HOME/zorvane"
chattr +i "$XDG_DATA_HOME/zorvane" 2>/dev/null || true
touch "$XDG_DATA_HOME/zorvane/probe" 2>/dev/null && fail "cannot make an unwritable directory here"
start_program_and_find_stage "$1"
play_a_round
play_a_round
sleep 0.5
kill -0 "$PID" 2>/dev/null || fail "the program ended: $(cat "$E2E_TMP/out.log")"
close_with_escape_and_expect_zero "$PID" "$WINDOW"
[[ $(history_lines) == 2 ]] || fail "expected two lines about the history, got: $(cat "$E2E_TMP/out.log")"
grep 'cannot be written now' "$E2E_TMP/out.log" || fail "no line says the rounds cannot be written"
grep ': 2 rounds were not kept' "$E2E_TMP/out.log" || fail "no line says two rounds were not kept"
[[ ! -e "$XDG_DATA_HOME/zorvane/history.sqlite" ]] || fail "a history file appeared in the unwritable directory"
chattr -i "$XDG_DATA_HOME/zorvane" 2>/dev/null || true

# Memory that runs out inside SQLite, at each step of the start-up's opening of a large healthy history and
# from then on: the library preloaded from $2 makes every allocation SQLite asks for fail from that step on
# (a cap on the whole process would hit Qt or fontconfig first, never the history). Out of memory is no
# damage: the file is never moved aside nor changed, the game plays and closes with 0, and the lines name
# the memory.
[[ -f "$2" ]] || fail "the preloaded library that fails SQLite's allocations is missing: $2"
export XDG_DATA_HOME="$E2E_TMP/large"
large="$XDG_DATA_HOME/zorvane/history.sqlite"
make_history "$large" 100000
cp "$large" "$E2E_TMP/large-copy"
program=$(install_program_copy "$1")
# Each step of the opening, picked by a count of allocations (inside the opening of the connection) or by
# its statement (the version, the tables, the columns, the check of the whole file, the journal mode).
steps=("AFTER=0" "AFTER=3" "AFTER=12" "FROM=PRAGMA user_version" "FROM=SELECT count(*) FROM sqlite_schema"
  "FROM=SELECT id, " "FROM=PRAGMA quick_check" "FROM=PRAGMA journal_mode")
for step in "${steps[@]}"; do
  env "ZORVANE_SQLITE_FAIL_$step" LD_PRELOAD="$2" "$program" >"$E2E_TMP/out.log" 2>&1 &
  PID=$!
  E2E_PIDS+=($PID)
  WINDOW=$(wait_for_window Zorvane 30) || fail "no window with SQLite's memory failing ($step): $(cat "$E2E_TMP/out.log")"
  find_settled_stage || fail "cannot find the stage"
  play_a_round
  close_with_escape_and_expect_zero "$PID" "$WINDOW"
  echo "SQLite's memory failing ($step): $(grep 'practice history' "$E2E_TMP/out.log" | head -n 1)"
  [[ $(aside_files "$large") == 0 ]] || fail "failing ($step), the history was moved aside: $(cat "$E2E_TMP/out.log")"
  cmp -s "$large" "$E2E_TMP/large-copy" || fail "failing ($step), the history changed"
  grep -q 'damaged' "$E2E_TMP/out.log" && fail "failing ($step), out of memory was taken for damage: $(cat "$E2E_TMP/out.log")"
  grep -Eq 'cannot be written now \((out of memory|.*error code=7)' "$E2E_TMP/out.log" ||
    fail "failing ($step), no line names the memory: $(cat "$E2E_TMP/out.log")"
  grep -q ': 1 round was not kept' "$E2E_TMP/out.log" ||
    fail "failing ($step), no line counts the round not kept: $(cat "$E2E_TMP/out.log")"
done
[[ $(rounds_in "$large") == 100000 ]] || fail "the history holds $(rounds_in "$large") rounds"

# The practice record alone, without a history: it shows and closes, and makes no folder and no file.
export XDG_DATA_HOME="$E2E_TMP/none"
mkdir "$XDG_DATA_HOME"
"$program" --history >"$E2E_TMP/alone.log" 2>&1 &
PID=$!
E2E_PIDS+=($PID)
record=$(wait_for_window '练习记录' 30) || fail "--history showed no window: $(cat "$E2E_TMP/alone.log")"
close_with_escape_and_expect_zero "$PID" "$record"
[[ -z "$(ls -A "$XDG_DATA_HOME")" ]] || fail "--history made $(ls -AR "$XDG_DATA_HOME")"

# The practice record of 100,000 rounds alone on a 640 x 480 screen: the whole window, its buttons
# included, lies on the screen.
kill "${E2E_PIDS[0]}"
rm -f "$E2E_TMP/displayfd"
start_xvfb 640x480
export XDG_DATA_HOME="$E2E_TMP/large"
"$program" --history >"$E2E_TMP/alone.log" 2>&1 &
PID=$!
E2E_PIDS+=($PID)
record=$(wait_for_window '练习记录' 30) || fail "--history showed no window: $(cat "$E2E_TMP/alone.log")"
window_geometry "$record"
echo "the practice record on 640 x 480: ${WIDTH}x$HEIGHT at $X,$Y"
((X >= 0 && Y >= 0 && X + WIDTH <= 640 && Y + HEIGHT <= 480)) || fail "the practice record is off the screen"
close_with_escape_and_expect_zero "$PID" "$record"
echo "history faults test passed"

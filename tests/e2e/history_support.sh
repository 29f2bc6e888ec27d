# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# Helpers for the end-to-end tests of the practice history. Source it after lib.sh. The tests hold the
# history's lock with python3; $db is the history the program keeps.

command -v python3 >/dev/null || fail "python3 is needed to hold the history's lock"
db="$XDG_DATA_HOME/zorvane/history.sqlite"

HISTORY_SCHEMA="CREATE TABLE rounds (id INTEGER PRIMARY KEY, started_at TEXT NOT NULL, duration_ms INTEGER NOT NULL,
  level INTEGER NOT NULL, launched INTEGER NOT NULL, hits INTEGER NOT NULL, lost INTEGER NOT NULL,
  wrong_presses INTEGER NOT NULL, accuracy_text TEXT, accuracy REAL, speed_text TEXT, speed REAL,
  mode TEXT NOT NULL DEFAULT 'normal');
CREATE TABLE round_keys (round_id INTEGER NOT NULL REFERENCES rounds(id) ON DELETE CASCADE, key TEXT NOT NULL,
  launched INTEGER NOT NULL, hits INTEGER NOT NULL, lost INTEGER NOT NULL, wrong_presses INTEGER NOT NULL,
  PRIMARY KEY (round_id, key)) WITHOUT ROWID;
PRAGMA user_version = 2;"

# Makes a history of $2 rounds at $1, each with fifteen keys, as years of practice would leave it.
make_history() {
  local file=$1 rounds=$2
  mkdir -p "$(dirname "$file")"
  sqlite3 "$file" >/dev/null <<SQL || fail "cannot make a history of $rounds rounds"
PRAGMA journal_mode = WAL;
$HISTORY_SCHEMA
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $rounds)
INSERT INTO rounds SELECT i, '2026-12-12T15:04:05+01:00', 60000 + i % 7000, 1 + i % 10, 40, 30 + i % 10,
  10 - i % 10, i % 3, '75.0%', 60 + i % 40, '1.0字/秒', 0.5 + (i % 30) / 10.0, 'normal' FROM n;
INSERT INTO round_keys SELECT r.id, char(65 + k.x), 3, 2, 1, 0 FROM rounds r,
  (WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < 14) SELECT x FROM c) k;
PRAGMA wal_checkpoint(TRUNCATE);
SQL
}

rounds_in() { sqlite3 "$1" 'SELECT count(*) FROM rounds' 2>/dev/null || echo "unreadable"; }
aside_files() { ls "$(dirname "$1")" | grep -c 'damaged' || true; }

click_client() { xdotool mousemove $((SX - 1 + $1)) $((SY - 1 + $2)) click 1; }
# Start, then Stop once the letters show: a round that launched ten characters.
letters_show() { red_letters_in_shot "$E2E_TMP/round.png"; }
play_a_round() {
  click_client 596 284 # Start
  wait_until 10 letters_show || { echo "no letters after Start" >&2; return 1; }
  click_client 596 340 # Stop
}

# Holds the database at $1 the way another program would: "write" takes the write lock (readers go on),
# "all" holds it in exclusive locking mode, against readers too. release_lock ends it. (The holder waits
# for a file to appear rather than for its input to end: every program started meanwhile would inherit
# the input's other end.)
hold_lock() {
  local file=$1 kind=$2
  rm -f "$E2E_TMP/release-lock"
  python3 -c '
import os, sqlite3, sys, time
db = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=10)
if sys.argv[2] == "all":
    db.execute("PRAGMA locking_mode = EXCLUSIVE")
    db.execute("BEGIN EXCLUSIVE")
    db.execute("CREATE TABLE IF NOT EXISTS lock_probe (x)")
else:
    db.execute("BEGIN IMMEDIATE")
print("held", flush=True)
deadline = time.monotonic() + 120
while not os.path.exists(sys.argv[3]) and time.monotonic() < deadline:
    time.sleep(0.05)
db.execute("ROLLBACK")
db.close()
' "$file" "$kind" "$E2E_TMP/release-lock" >"$E2E_TMP/lock-out" 2>&1 &
  LOCK_PID=$!
  E2E_PIDS+=($LOCK_PID)
  wait_until 10 grep -qs held "$E2E_TMP/lock-out" || fail "could not hold the history: $(cat "$E2E_TMP/lock-out")"
}
release_lock() {
  touch "$E2E_TMP/release-lock"
  wait "$LOCK_PID" || fail "the lock holder failed: $(cat "$E2E_TMP/lock-out")"
}

# Milliseconds since the epoch.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Whether the stage shows anything moving: two shots of its drawing area half a second apart differ.
stage_moves() {
  import -window root -crop "512x512+$SX+$SY" "$E2E_TMP/stage-a.png"
  sleep 0.5
  import -window root -crop "512x512+$SX+$SY" "$E2E_TMP/stage-b.png"
  local differing
  differing=$(compare -metric AE "$E2E_TMP/stage-a.png" "$E2E_TMP/stage-b.png" null: 2>&1 || true)
  [[ "${differing%% *}" =~ ^[0-9]+$ ]] && ((${differing%% *} > 0))
}

# Like start_program_and_find_stage, for a program already installed at $1, started through the command
# prefix in the rest (a change of user, say).
start_installed_and_find_stage() {
  local program=$1
  shift
  "$@" "$program" >"$E2E_TMP/out.log" 2>&1 &
  PID=$!
  E2E_PIDS+=($PID)
  WINDOW=$(wait_for_window Zorvane 30) || fail "no window: $(cat "$E2E_TMP/out.log")"
  find_settled_stage || fail "cannot find the stage"
}

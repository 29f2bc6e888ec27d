#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts under caps on address space (ulimit -v) from 90 to 450 MB, each without a practice history and
# with one of 100,001 rounds: each start either shows the game, goes idle and ends with 0 at Esc, or ends
# with -1 (255) after one line naming the fatal error; none ends with a signal. The caps are a sample of
# the range, so the test stays short.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"

# 120 MB is where, with the large history, a start once ended with SIGSEGV inside fontconfig: the history's
# start-up check took memory while the window's first paint loaded its fonts.
caps_kib=(90000 120000 160000 250000 450000)
start_xvfb

# 100,001 rounds of 10 keys each (some 24 MB), made once and copied in before every start, so no start
# sees what an earlier one made of the file.
large="$E2E_TMP/large.sqlite"
sqlite3 "$large" <<'SQL' || fail "cannot make the large history"
CREATE TABLE rounds (
    id INTEGER PRIMARY KEY, started_at TEXT NOT NULL, duration_ms INTEGER NOT NULL, level INTEGER NOT NULL,
    launched INTEGER NOT NULL, hits INTEGER NOT NULL, lost INTEGER NOT NULL, wrong_presses INTEGER NOT NULL,
    accuracy_text TEXT, accuracy REAL, speed_text TEXT, speed REAL);
CREATE TABLE round_keys (
    round_id INTEGER NOT NULL REFERENCES rounds(id) ON DELETE CASCADE, key TEXT NOT NULL,
    launched INTEGER NOT NULL, hits INTEGER NOT NULL, lost INTEGER NOT NULL, wrong_presses INTEGER NOT NULL,
    PRIMARY KEY (round_id, key)) WITHOUT ROWID;
PRAGMA user_version = 1;
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100001)
INSERT INTO rounds SELECT i, '2026-12-12T15:04:05+01:00', 60000, 1 + i % 10, 20, 15, 5, 2, '75.0%', 75.0,
    '1.2字/秒', 1.2 FROM n;
WITH RECURSIVE k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j < 9)
INSERT INTO round_keys SELECT id, char(65 + j), 2, 1, 1, 0 FROM rounds, k;
COMMIT;
SQL
data="$XDG_DATA_HOME/zorvane"
mkdir -p "$data"

# True once the process has used no CPU for 0.3 s: its start-up work (painting, checking the history)
# is done.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null; }
is_idle() {
  local before after
  before=$(cpu_ticks "$1") || return 1
  sleep 0.3
  after=$(cpu_ticks "$1") || return 1
  [[ -n "$before" && "$before" == "$after" ]]
}
window_or_exit() { xdotool search --onlyvisible --name '^Zorvane$' >/dev/null 2>&1 || ! kill -0 "$1" 2>/dev/null; }

program=$(install_program_copy "$1")
run=0
for cap_kib in "${caps_kib[@]}"; do
  for history in none large; do
    run=$((run + 1))
    rm -f "$data"/history.sqlite*
    [[ $history == none ]] || cp "$large" "$data/history.sqlite"
    log="$E2E_TMP/run-$run.log"
    (
      ulimit -v "$cap_kib"
      exec "$program"
    ) >"$log" 2>&1 &
    PID=$!
    E2E_PIDS+=($PID)
    wait_until 30 window_or_exit "$PID" || fail "start $run: neither a window nor an end within 30 s: $(cat "$log")"
    if window=$(wait_for_window Zorvane 1); then
      window_geometry "$window"
      if [[ "$WIDTH" == 690 ]]; then
        wait_until 20 is_idle "$PID" || true # a process that ended is judged by its exit code below
        if kill -0 "$PID" 2>/dev/null; then
          focus_window "$window"
          xdotool key Escape
        fi
      else # the fatal error's message box
        focus_window "$window"
        xdotool key Return
      fi
    fi
    wait_for_exit "$PID" 20
    fatal_lines=$(grep -c 'fatal error' "$log" || true)
    case "$EXIT_CODE" in
      0) ;;
      255) [[ "$fatal_lines" == 1 ]] || fail "start $run: exit code 255 with $fatal_lines fatal error lines: $(cat "$log")" ;;
      *) fail "start $run: exit code $EXIT_CODE under a cap of $cap_kib KiB: $(cat "$log")" ;;
    esac
    echo "start $run ($history history, cap $cap_kib KiB): exit code $EXIT_CODE"
  done
done
echo "memory cap test passed"

#!/usr/bin/env bash
# Faults of the practice history with the real program: a damaged history file is moved aside (bytes
# untouched), a fresh one takes the next round, and one line on stderr says so; an unwritable data
# directory costs the rounds but not the game, with one line on stderr.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"

click_client() { xdotool mousemove $((SX - 1 + $1)) $((SY - 1 + $2)) click 1; }
history_lines() { grep -c 'practice history' "$E2E_TMP/out.log" || true; }
play_a_round() {
  click_client 596 284 # Start
  sleep 1
  click_client 596 340 # Stop
}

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
[[ $(history_lines) == 1 ]] || fail "expected one line about the history, got: $(cat "$E2E_TMP/out.log")"
grep 'not recorded' "$E2E_TMP/out.log" || fail "no line says the rounds are not recorded"
[[ ! -e "$XDG_DATA_HOME/zorvane/history.sqlite" ]] || fail "a history file appeared in the unwritable directory"
chattr -i "$XDG_DATA_HOME/zorvane" 2>/dev/null || true
echo "history faults test passed"

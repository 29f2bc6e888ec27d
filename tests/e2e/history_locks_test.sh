#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The practice history held by another program, or made read-only, with the real program:
# - a lock at start-up (against readers too) neither turns recording off nor loses the rounds played
#   under it: they are written once the lock is gone;
# - with rounds waiting behind a lock, F2 shows its window at once and the game goes on; closing takes
#   at most about a second and says on stderr how many rounds were not kept;
# - F2 pressed while rounds are being written moves and splits nothing, and on 100,000 rounds costs at
#   most 30 MB more memory;
# - read-only for one session, then writable again, as an unprivileged player: the next session records.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
source "$here/history_support.sh"

start_xvfb 1280x1024

# 1. A lock at start-up, then released: the rounds wait and are kept.
make_history "$db" 3
hold_lock "$db" all
start_program_and_find_stage "$1"
play_a_round
wait_until 20 grep -q 'cannot be written now' "$E2E_TMP/out.log" || fail "no line on the lock: $(cat "$E2E_TMP/out.log")"
release_lock
play_a_round
wait_until 20 bash -c "[[ \$(sqlite3 '$db' 'SELECT count(*) FROM rounds') == 5 ]]" ||
  fail "the rounds played under the lock were not kept: $(rounds_in "$db") rounds"
close_with_escape_and_expect_zero "$PID" "$WINDOW"
grep -q 'written again' "$E2E_TMP/out.log" || fail "no line says the history is written again: $(cat "$E2E_TMP/out.log")"
grep -q 'not kept' "$E2E_TMP/out.log" && fail "rounds were lost: $(cat "$E2E_TMP/out.log")"

# 2. A lock during F2 and during closing: no freeze, and an end within about a second that counts the
#    rounds not kept.
start_program_and_find_stage "$1"
main=$WINDOW
hold_lock "$db" write # another program in the middle of a long write
play_a_round # its write now waits for the lock
click_client 596 284 # Start: a second round, in play when the window closes
focus_window "$main"
asked=$(now_ms)
xdotool key F2
record=$(wait_for_window '练习记录' 10) || fail "F2 showed no window behind the lock"
shown=$(($(now_ms) - asked))
echo "F2 behind the lock: window after $shown ms"
((shown < 2000)) || fail "F2 took $shown ms behind the lock"
xdotool windowunmap "$record" # out of the way of the stage, which must go on moving
wait_until 5 stage_moves || fail "the stage stands still while the history is locked"
closing=$(now_ms)
close_with_escape_and_expect_zero "$PID" "$main"
closed=$(($(now_ms) - closing))
echo "closed behind the lock in $closed ms"
((closed < 2500)) || fail "closing took $closed ms behind the lock"
grep -q ': 2 rounds were not kept' "$E2E_TMP/out.log" || fail "no count of the rounds not kept: $(cat "$E2E_TMP/out.log")"
release_lock
[[ $(rounds_in "$db") == 5 ]] || fail "the history changed: $(rounds_in "$db") rounds"

# 3. F2 while rounds are being written: one history, every round in it.
big="$E2E_TMP/big/zorvane/history.sqlite"
make_history "$big" 100000
export XDG_DATA_HOME="$E2E_TMP/big"
start_program_and_find_stage "$1"
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$PID/status"; }
# Whether the practice record's charts show their line.
chart_drawn() {
  local pixels WINDOW X Y WIDTH HEIGHT SCREEN # window_geometry sets these: the main window's stay
  screenshot "$E2E_TMP/record.png"
  window_geometry "$1"
  pixels=$(convert "$E2E_TMP/record.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -alpha off \
    -fill black +opaque '#14967a' -fill white -opaque '#14967a' -format '%[fx:int(mean*w*h+0.5)]' info:)
  ((pixels > 40))
}
for round in 1 2 3; do
  play_a_round
  ((round > 1)) || before=$(rss_kb)
  focus_window "$WINDOW"
  xdotool key F2 # at once, while the round is being written
  record=$(wait_for_window '练习记录' 10) || fail "F2 showed no window"
  if ((round == 1)); then
    wait_until 10 chart_drawn "$record" || fail "the practice record shows no chart"
    grown=$((($(rss_kb) - before) / 1024))
    echo "F2 on 100,000 rounds: $grown MB more memory"
    ((grown <= 30)) || fail "F2 took $grown MB more memory"
  fi
  focus_window "$record"
  xdotool key Escape # out of the way of Start and Stop
  wait_until 10 bash -c "! xdotool search --onlyvisible --name '^练习记录\$' >/dev/null 2>&1" ||
    fail "Esc did not close the practice record"
done
close_with_escape_and_expect_zero "$PID" "$WINDOW"
[[ $(aside_files "$big") == 0 ]] || fail "a file was moved aside: $(ls "$(dirname "$big")")"
[[ $(rounds_in "$big") == 100003 ]] || fail "the history holds $(rounds_in "$big") rounds, expected 100003"
grep -q 'practice history' "$E2E_TMP/out.log" && fail "unexpected history line: $(cat "$E2E_TMP/out.log")"

# 4. Read-only for a session, then writable again, as a player without root's powers over files.
player=()
if [[ $(id -u) -eq 0 ]]; then
  player=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  chmod 755 "$E2E_TMP"
fi
export XDG_DATA_HOME="$E2E_TMP/player"
mkdir -p "$XDG_DATA_HOME"
program=$(install_program_copy "$1")
own=$(dirname "$program")
[[ -z "${player[*]}" ]] || chown -R nobody:nogroup "$XDG_DATA_HOME" "$own"
mine="$XDG_DATA_HOME/zorvane/history.sqlite"
session() {
  start_installed_and_find_stage "$program" "${player[@]}"
  play_a_round
  close_with_escape_and_expect_zero "$PID" "$WINDOW"
}
session
[[ $(rounds_in "$mine") == 1 ]] || fail "the first session kept $(rounds_in "$mine") rounds"
chmod 444 "$mine"
session
grep -q 'cannot be written now' "$E2E_TMP/out.log" || fail "no line on the read-only file: $(cat "$E2E_TMP/out.log")"
grep -q ': 1 round was not kept' "$E2E_TMP/out.log" || fail "no count of the round not kept: $(cat "$E2E_TMP/out.log")"
left=$(find "$XDG_DATA_HOME/zorvane" -name 'history.sqlite-*' ! -perm -u+w)
[[ -z "$left" ]] || fail "the read-only session left read-only companions: $(ls -l "$XDG_DATA_HOME/zorvane")"
chmod 644 "$mine"
# What an earlier version left after such a session: companions without the owner's write permission.
for suffix in -wal -shm; do
  : >"$mine$suffix"
  chmod 444 "$mine$suffix"
  [[ -z "${player[*]}" ]] || chown nobody:nogroup "$mine$suffix"
done
session
[[ $(rounds_in "$mine") == 2 ]] || fail "the session after the read-only one kept $(($(rounds_in "$mine") - 1)) rounds"
grep -q 'practice history' "$E2E_TMP/out.log" && fail "unexpected history line: $(cat "$E2E_TMP/out.log")"
echo "history locks test passed"

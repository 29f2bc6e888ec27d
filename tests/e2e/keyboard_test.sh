#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The letter keys on every keyboard: after a click into the level box during a game, the next launch
# (here a lost letter's replacement) gives the keys back to the stage; on a Russian layout, with a US or
# a French one beside it (where the French letters differ from the keys' US positions) or alone, and on
# a French AZERTY layout, a letter key fires the letter its layout
# or, failing Latin letters, its US position says. Each key's presses are read back from the practice
# history.
# Usage: keyboard_test.sh PROGRAM
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"

program=$1
db="$XDG_DATA_HOME/zorvane/history.sqlite"
require_tools setxkbmap:x11-xkb-utils sqlite3:sqlite3

click_client() { xdotool mousemove $((SX - 1 + $1)) $((SY - 1 + $2)) click 1; }
click_start() { click_client 596 284; }
click_stop() { click_client 596 340; }
click_level_box() { click_client 620 44; }

# Red (falling characters) on the stage.
red_on_stage() { red_letters_in_shot "$E2E_TMP/stage.png"; }
# The read-out label at client (x, y), 80 x 24: saved, compared with what was saved, or holding text.
label_shot() { screenshot "$E2E_TMP/labels.png" && convert "$E2E_TMP/labels.png" -crop "80x24+$((SX - 1 + $1))+$((SY - 1 + $2))" +repage "$3"; }
label_changed() {
  label_shot "$1" "$2" "$E2E_TMP/label-now.png"
  local differing
  differing=$(compare -metric AE "$3" "$E2E_TMP/label-now.png" null: 2>&1 || true)
  [[ "${differing%% *}" =~ ^[0-9]+$ ]] && ((${differing%% *} > 0))
}
label_has_text() {
  label_shot "$1" "$2" "$E2E_TMP/label-now.png"
  (($(convert "$E2E_TMP/label-now.png" -alpha off -threshold 40% -negate -format '%[fx:int(mean*w*h+0.5)]' info:) > 5))
}
# Missiles and explosions are grey.
grey_on_stage() {
  screenshot "$E2E_TMP/shots.png"
  (($(count_stage_grey "$E2E_TMP/shots.png") > 30))
}
no_grey_on_stage() { ! grey_on_stage; }
rounds_in_db() { [[ -f "$db" ]] && [[ $(sqlite3 "$db" 'SELECT count(*) FROM rounds' 2>/dev/null) == "$1" ]]; }

start_xvfb 1280x1024
export LANG=C.UTF-8

# 1. The focus comes back with the next launch. Level 10: the opening wave is lost within 2.6 s.
setxkbmap -layout us
start_program_and_find_stage "$program"
focus_window "$WINDOW"
click_level_box
xdotool key ctrl+a 1 0
click_start
wait_until 10 red_on_stage || fail "no red characters after Start"
label_shot 593 72 "$E2E_TMP/count-at-start.png" # the practice count: 10
click_level_box
# The whole wave is lost together and replaced: the practice count changes, for good.
wait_until 20 label_changed 593 72 "$E2E_TMP/count-at-start.png" || fail "no letter was lost and replaced"
for attempt in 1 2 3; do # ten digits may stand on the stage at once, rarely: then try the next wave
  xdotool key --delay 10 a b c d e f g h i j k l m n o p q r s t u v w x y z
  # The accuracy read-out is empty until the first hit.
  wait_until 5 label_has_text 585 168 && break
  ((attempt < 3)) || fail "letter keys fire nothing after a replacement was launched"
done
close_with_escape_and_expect_zero "$PID" "$WINDOW"

# 2. Layouts: a few letter keys, given by their X11 key codes, and the letters they must fire. The keys
# are pressed 0.7 s apart, so that no shot meets the explosion of the one before in its lane.
play_layout() {
  local layout=$1 letters=$2 round
  shift 2
  round=$(($(sqlite3 "$db" 'SELECT count(*) FROM rounds') + 1))
  setxkbmap -layout "$layout" || fail "setxkbmap cannot set the layout $layout"
  start_program_and_find_stage "$program"
  focus_window "$WINDOW"
  click_start # at level 1 no letter is lost while the keys are pressed
  wait_until 10 red_on_stage || fail "$layout: no red characters after Start"
  xdotool key --delay 700 "$@"
  wait_until 30 no_grey_on_stage || fail "$layout: missiles or explosions still on the stage"
  click_stop
  wait_until 10 rounds_in_db "$round" || fail "$layout: the round is not in the database"
  # Each key counts once: a hit where its letter was falling, a wrong press where not.
  local pressed expected
  pressed=$(sqlite3 "$db" "SELECT group_concat(key || ':' || (hits + wrong_presses), ' ') FROM
    (SELECT * FROM round_keys WHERE round_id = $round AND hits + wrong_presses > 0 ORDER BY key)")
  expected=$(grep -o . <<<"$letters" | sort | sed 's/$/:1/' | paste -sd ' ')
  [[ "$pressed" == "$expected" ]] || fail "$layout: the keys of $letters counted as '$pressed'"
  echo "$layout: the keys fired $letters"
  close_with_escape_and_expect_zero "$PID" "$WINDOW"
}
play_layout ru,us ZORVANE 52 32 27 55 38 57 26 # the US group's letters
play_layout ru,fr AZQWM 24 25 38 52 47          # the French group's letters, not the US positions QWAZ
play_layout ru JUMPWQ 44 30 58 33 25 24         # no Latin group: the US positions
play_layout fr AZQWM 24 25 38 52 47             # AZERTY's own letters

echo "keyboard test passed"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The skinned windows under a real X11 window manager, openbox with its own default settings, on the
# main window and on the practice record (F2): each opens centred (the record over the game's window);
# dragging its skinned caption moves it (the window manager moves it on the program's request); its
# minimise button iconifies it, and the window comes back where it was; the system menu (a right click
# on the caption) moves it with Move until a click, and Close closes it; Alt+F4 closes it. Closing the
# practice record leaves the game running; closing the game's window, by Alt+F4 or by Close in the
# menu, ends the program with 0. (openbox keeps Alt+Space for its own window menu.)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"

require_packages openbox x11-utils xdotool
start_xvfb 1280x1024
openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
E2E_PIDS+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 20 wm_running || fail "openbox did not start: $(tail -3 "$E2E_TMP/openbox.log")"

program=$(install_program_copy "$1")

is_at() {
  window_geometry "$1"
  [[ "$X,$Y" == "$2,$3" ]]
}
# Waits until the window is at x, y; fails with the message otherwise.
expect_at() {
  local window=$1 x=$2 y=$3 what=$4
  wait_until 5 is_at "$window" "$x" "$y" || fail "$what: the window is at $X,$Y, not $x,$y"
}
# The window's state as the window manager keeps it: WM_STATE and _NET_WM_STATE.
is_iconic() {
  xprop -id "$1" WM_STATE | grep -q 'window state: Iconic' && xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN
}
is_normal() { xprop -id "$1" WM_STATE | grep -q 'window state: Normal'; }
visible_windows() { xdotool search --onlyvisible --pid "$PID" 2>/dev/null | wc -l; }
more_windows_than() { (($(visible_windows) > $1)); }
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
gone() { ! shown "$1"; }

# Presses the left button on the caption's free part, moves the mouse by dx, dy in two steps and lets go.
# The window manager runs the move: each step gives it a moment to take the mouse.
drag_caption() {
  local window=$1 dx=$2 dy=$3
  window_geometry "$window"
  local x0=$X y0=$Y gx=$((X + 200)) gy=$((Y + 10))
  xdotool mousemove "$gx" "$gy" mousedown 1
  sleep 0.2
  xdotool mousemove $((gx + dx / 2)) $((gy + dy / 2))
  sleep 0.2
  xdotool mousemove $((gx + dx)) $((gy + dy))
  sleep 0.2
  xdotool mouseup 1
  expect_at "$window" $((x0 + dx)) $((y0 + dy)) "after dragging the caption by $dx,$dy"
}

# The minimise button is the caption's second button from the right: skin.ini's buttons of 26 x 16, 2 px
# apart, 6 px from the right border of 2 px, put its middle 49 px from the window's right edge.
minimise_and_restore() {
  local window=$1 name=$2 others=("${@:3}")
  window_geometry "$window"
  local x0=$X y0=$Y other
  xdotool mousemove $((X + WIDTH - 49)) $((Y + 10)) click 1
  wait_until 5 is_iconic "$window" || fail "$name: the minimise button did not iconify it: $(xprop -id "$window" WM_STATE _NET_WM_STATE)"
  for other in "${others[@]}"; do
    is_normal "$other" || fail "$name: minimising it iconified another window too"
  done
  xdotool windowactivate "$window"
  wait_until 5 is_normal "$window" || fail "$name: it did not come back from the icon"
  expect_at "$window" "$x0" "$y0" "$name, back from the icon"
}

# The system menu from a right click on the caption: Move, and the window follows the mouse until a click.
move_from_menu() {
  local window=$1 name=$2 windows
  windows=$(visible_windows)
  window_geometry "$window"
  xdotool mousemove $((X + 200)) $((Y + 10)) click 3
  wait_until 5 more_windows_than "$windows" || fail "$name: a right click on the caption opened no system menu"
  window_geometry "$window"
  local x0=$X y0=$Y
  xdotool key m
  wait_until 5 bash -c "(( \$(xdotool search --onlyvisible --pid $PID 2>/dev/null | wc -l) == $windows ))" ||
    fail "$name: the menu stayed after Move"
  sleep 0.3 # the move takes the mouse once the menu has gone
  xdotool mousemove_relative -- 30 20
  sleep 0.2
  xdotool mousemove_relative -- 30 20
  sleep 0.2
  xdotool click 1
  expect_at "$window" $((x0 + 60)) $((y0 + 40)) "$name, moved from the system menu"
  xdotool mousemove_relative -- 30 30
  sleep 0.3
  window_geometry "$window"
  [[ "$X,$Y" == "$((x0 + 60)),$((y0 + 40))" ]] || fail "$name: the window still follows the mouse after the click"
}

close_from_menu() {
  local window=$1 windows
  windows=$(visible_windows)
  window_geometry "$window"
  xdotool mousemove $((X + 200)) $((Y + 10)) click 3
  wait_until 5 more_windows_than "$windows" || fail "a right click on the caption opened no system menu"
  xdotool key c
}

open_record() {
  focus_window "$main"
  xdotool key F2
  record=$(wait_for_window 练习记录 20) || fail "F2 opened no practice record"
}

# The game's window.
"$program" >"$E2E_TMP/out.log" 2>&1 &
PID=$!
E2E_PIDS+=($PID)
main=$(wait_for_window Zorvane 30) || fail "no window titled Zorvane: $(cat "$E2E_TMP/out.log")"
expect_at "$main" $(((1280 - 690) / 2)) $(((1024 - 534) / 2)) "the game's window opens centred"
drag_caption "$main" -100 -110
minimise_and_restore "$main" "the game's window"
move_from_menu "$main" "the game's window"
window_geometry "$main"
main_centre_x=$((X + WIDTH / 2)) main_centre_y=$((Y + HEIGHT / 2))

# The practice record, centred over the game's window where that now is.
open_record
window_geometry "$record"
expect_at "$record" $((main_centre_x - WIDTH / 2)) $((main_centre_y - HEIGHT / 2)) "the practice record opens centred over the game"
drag_caption "$record" 100 60
minimise_and_restore "$record" "the practice record" "$main"
move_from_menu "$record" "the practice record"
close_from_menu "$record"
wait_until 5 gone 练习记录 || fail "Close in the practice record's system menu did not close it"
kill -0 "$PID" 2>/dev/null || fail "closing the practice record ended the game"
open_record
focus_window "$record"
xdotool key alt+F4
wait_until 5 gone 练习记录 || fail "Alt+F4 did not close the practice record"
kill -0 "$PID" 2>/dev/null || fail "Alt+F4 in the practice record ended the game"

focus_window "$main"
xdotool key alt+F4
wait_for_exit "$PID" 20
[[ "$EXIT_CODE" == 0 ]] || fail "exit code $EXIT_CODE after Alt+F4"

# Once more, ended by Close in the system menu.
"$program" >"$E2E_TMP/out2.log" 2>&1 &
PID=$!
E2E_PIDS+=($PID)
main=$(wait_for_window Zorvane 30) || fail "no window on the second start: $(cat "$E2E_TMP/out2.log")"
close_from_menu "$main"
wait_for_exit "$PID" 20
[[ "$EXIT_CODE" == 0 ]] || fail "exit code $EXIT_CODE after Close in the system menu"
echo "openbox test passed"

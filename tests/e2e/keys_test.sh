#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# Real key presses at the edges of the main window: in the level box the editing keys (Delete,
# Shift+Delete, Home, End, arrows) do their usual edit while typed letters are dropped; opening the
# box's context menu does not normalise its text; Esc in that menu closes the menu and not the game;
# Esc on a control of the window still ends the program with 0. Text composed with a dead key or the
# Compose key, or Shift+letter, types nothing into the box; pasted text, by Ctrl+V or the context
# menu, keeps its digits alone.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"

require_tools xclip:xclip
start_xvfb 1280x1024
export LANG=C.UTF-8 # composing follows the locale's Compose table
start_program_and_find_stage "$1"
focus_window "$WINDOW"
# The client area starts one pixel above and left of the stage's drawing area; the level box is at
# 592, 32 there, 56 x 24.
box_x=$((SX - 1 + 592 + 28))
box_y=$((SY - 1 + 32 + 12))

# What the clipboard holds, as another program on the display reads it.
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_is() { [[ $(clipboard) == "$1" ]]; }

# Reads the level box's text without leaving the box: select it all and copy it.
expect_level_text() {
  local expected=$1 why=$2
  printf 'stale' | xclip -i -selection clipboard
  xdotool key ctrl+a ctrl+c
  wait_until 5 clipboard_is "$expected" || {
    kill -0 "$PID" 2>/dev/null || fail "$why: the program has ended: $(tail -5 "$E2E_TMP/out.log")"
    fail "$why: the level box holds '$(clipboard)', not '$expected'"
  }
  xdotool key End
}

visible_windows() { xdotool search --onlyvisible --pid "$PID" 2>/dev/null | wc -l; }

xdotool mousemove "$box_x" "$box_y" click 1
xdotool key ctrl+a 1 2 3 Home Delete
expect_level_text 23 "Home, Delete"
xdotool key End Left Delete a x
expect_level_text 2 "End, Left, Delete, then letters"
xdotool key 4 5 Home shift+End shift+Delete
wait_until 5 clipboard_is 245 || fail "Shift+Delete did not cut the text: the clipboard holds '$(clipboard)'"
xdotool key 7
expect_level_text 7 "typing after Shift+Delete"
xdotool key dead_acute e Multi_key o c shift+a 8
expect_level_text 78 "composed characters and Shift+letter"

# The context menu: the text stays as typed, Esc closes the menu only.
xdotool key ctrl+a 0 0 7
windows=$(visible_windows)
xdotool click 3
wait_until 5 bash -c "(( \$(xdotool search --onlyvisible --pid $PID 2>/dev/null | wc -l) > $windows ))" ||
  fail "no context menu appeared"
screenshot "$E2E_TMP/menu.png"
cp "$E2E_TMP/menu.png" "${E2E_SCREENSHOT_DIR:-$E2E_TMP}/level-menu.png" 2>/dev/null || true
xdotool key Escape
wait_until 5 bash -c "(( \$(xdotool search --onlyvisible --pid $PID 2>/dev/null | wc -l) == $windows ))" ||
  fail "Esc did not close the context menu"
# The box answers the copy only once the program has handled the Esc before it.
expect_level_text 007 "after the context menu"
kill -0 "$PID" 2>/dev/null || fail "Esc in the context menu ended the program"
xdotool key Tab
xdotool mousemove "$box_x" "$box_y" click 1
expect_level_text 7 "after leaving the box"

# Pasted text keeps its digits alone, as typing it would: by Ctrl+V, and by the context menu's Paste
# (right-to-left marks, Arabic digits, a tab and a full-width 6 among them).
printf 'x9Zq' | xclip -i -selection clipboard
xdotool key ctrl+a ctrl+v
expect_level_text 9 "Ctrl+V of x9Zq"
printf '\xe2\x80\xae\xd9\xa1\t5\xe2\x80\x8f\n\xef\xbc\x96' | xclip -i -selection clipboard
xdotool key ctrl+a
windows=$(visible_windows)
xdotool click 3
wait_until 5 bash -c "(( \$(xdotool search --onlyvisible --pid $PID 2>/dev/null | wc -l) > $windows ))" ||
  fail "no context menu appeared for pasting"
xdotool key p
expect_level_text 56 "the context menu's Paste of right-to-left text with control characters"

close_with_escape_and_expect_zero "$PID" "$WINDOW"
echo "keys test passed"

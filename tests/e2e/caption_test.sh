#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The skinned caption keeps its system menu: Alt+Space opens it and Move lets the window follow the
# mouse until a click (here there is no window manager to move it); a right click on the caption
# opens it too, and Close ends the program with 0 as the close button does.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"

start_xvfb 1280x1024
start_program_and_find_stage "$1"
x0=$X y0=$Y
visible_windows() { xdotool search --onlyvisible --pid "$PID" 2>/dev/null | wc -l; }
windows=$(visible_windows)
menu_shown() { (($(visible_windows) > windows)); }
menu_gone() { (($(visible_windows) == windows)); }

# Move starts by putting the mouse pointer on the caption (the window then follows it): the pointer
# waits in the screen's corner until then.
pointer_on_caption() {
  local MX MY
  eval "$(xdotool getmouselocation --shell | sed -n 's/^X=/MX=/p; s/^Y=/MY=/p')"
  ((MX > x0 && MX < x0 + 690 && MY >= y0 && MY < y0 + 24))
}
xdotool mousemove 0 0
focus_window "$WINDOW"
xdotool key alt+space
wait_until 5 menu_shown || fail "Alt+Space opened no system menu"
screenshot "$E2E_TMP/system-menu.png"
cp "$E2E_TMP/system-menu.png" "${E2E_SCREENSHOT_DIR:-$E2E_TMP}/system-menu.png" 2>/dev/null || true
xdotool key m
wait_until 5 menu_gone || fail "the menu stayed after Move"
wait_until 5 pointer_on_caption || fail "Move did not put the pointer on the caption"
xdotool mousemove_relative -- 60 40
moved() { window_geometry "$WINDOW" && [[ "$X,$Y" == "$((x0 + 60)),$((y0 + 40))" ]]; }
wait_until 5 moved || fail "after Move the window is at $X,$Y, not $((x0 + 60)),$((y0 + 40))"
xdotool click 1
# After the click the window stays put: the right click on the caption below, which opens the system
# menu only once the window has been put down, comes after a move of the mouse.
xdotool mousemove_relative -- 30 30
xdotool mousemove $((X + 200)) $((Y + 10)) click 3
wait_until 5 menu_shown || {
  moved || fail "the window still follows the mouse after the click: it is at $X,$Y"
  fail "a right click on the caption opened no system menu"
}
moved || fail "the window still follows the mouse after the click: it is at $X,$Y"
xdotool key c
wait_for_exit "$PID" 20
[[ "$EXIT_CODE" == 0 ]] || fail "exit code $EXIT_CODE after Close in the system menu"
echo "caption test passed"

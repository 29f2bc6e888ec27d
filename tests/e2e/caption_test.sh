#!/usr/bin/env bash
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

focus_window "$WINDOW"
xdotool key alt+space
wait_until 5 menu_shown || fail "Alt+Space opened no system menu"
screenshot "$E2E_TMP/system-menu.png"
cp "$E2E_TMP/system-menu.png" "${E2E_SCREENSHOT_DIR:-$E2E_TMP}/system-menu.png" 2>/dev/null || true
xdotool key m
wait_until 5 menu_gone || fail "the menu stayed after Move"
sleep 0.3
xdotool mousemove_relative -- 60 40
sleep 0.3
xdotool click 1
moved() { window_geometry "$WINDOW" && [[ "$X,$Y" == "$((x0 + 60)),$((y0 + 40))" ]]; }
wait_until 5 moved || fail "after Move the window is at $X,$Y, not $((x0 + 60)),$((y0 + 40))"
xdotool mousemove_relative -- 30 30
sleep 0.3
window_geometry "$WINDOW"
[[ "$X,$Y" == "$((x0 + 60)),$((y0 + 40))" ]] || fail "the window still follows the mouse after the click"

xdotool mousemove $((X + 200)) $((Y + 10)) click 3
wait_until 5 menu_shown || fail "a right click on the caption opened no system menu"
xdotool key c
wait_for_exit "$PID" 20
[[ "$EXIT_CODE" == 0 ]] || fail "exit code $EXIT_CODE after Close in the system menu"
echo "caption test passed"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on Wayland with no X server at all: a headless sway (wlroots, drawn in memory), the
# program on Qt's wayland platform, screenshots from grim and keys from wtype's virtual keyboard. The
# skinned window shows at 690 x 534 with its own caption and the whole stage; Tab then Space starts a
# game; the key of a falling character strikes it; F2 opens the practice record and Esc closes it; Esc
# ends the program with 0 and keeps the round; the compositor going away during a round keeps that round
# too. sway refuses to run as root: as root, sway and the program run as nobody.
# Usage: wayland_test.sh PROGRAM GLYPH_READER
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"

reader=${2:-}
[[ -x "$reader" ]] || fail "no glyph reader at '$reader'"
require_packages sway grim wtype qt6-wayland jq
unset DISPLAY WAYLAND_DISPLAY
unprivileged_user
mkdir -m 700 "$E2E_TMP/reader-runtime"

shots="$USER_HOME/shots" # grim runs as the user and writes here
"${AS_USER[@]}" mkdir "$shots"
config="$E2E_TMP/sway.config"
printf 'output * resolution 1280x1024\nxwayland disable\n' >"$config"
chmod 644 "$config"
"${AS_USER[@]}" env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway --config "$config" >"$E2E_TMP/sway.log" 2>&1 &
E2E_PIDS+=($!)
socket_ready() { compgen -G "$XDG_RUNTIME_DIR/wayland-[0-9]" >/dev/null && compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" >/dev/null; }
wait_until 20 socket_ready || fail "sway did not start: $(tail -5 "$E2E_TMP/sway.log")"
WAYLAND_DISPLAY=$(basename "$(compgen -G "$XDG_RUNTIME_DIR/wayland-[0-9]")")
SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock")
export WAYLAND_DISPLAY SWAYSOCK

# The windows sway shows: one line "x y width height border" for the window with this title.
sway_window() {
  "${AS_USER[@]}" swaymsg -t get_tree | jq -r --arg title "$1" \
    '.. | objects | select(.pid? and .name == $title and .visible) | "\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height) \(.border)"'
}
window_shown() {
  read -r X Y WIDTH HEIGHT BORDER < <(sway_window "$1") && [[ -n "${HEIGHT:-}" ]]
}
window_gone() { [[ -z $(sway_window "$1") ]]; }
grab() { "${AS_USER[@]}" grim "$shots/screen.png" && cp "$shots/screen.png" "$E2E_TMP/$1.png"; }
# Keys through a virtual keyboard; wtype makes a new one each time, so the program is given a second to
# take its keymap before the first key.
keys() { "${AS_USER[@]}" wtype -s 1000 "$@"; }

program=$(install_program_copy_for_user "$1")
"${AS_USER[@]}" env QT_QPA_PLATFORM=wayland "$program" >"$E2E_TMP/out.log" 2>&1 &
pid=$!
E2E_PIDS+=($pid)
wait_until 30 window_shown Zorvane || fail "no window titled Zorvane: $(cat "$E2E_TMP/out.log")"
[[ "$WIDTH" == 690 && "$HEIGHT" == 534 ]] || fail "window is ${WIDTH}x${HEIGHT}, not 690x534"
[[ "$BORDER" == csd || "$BORDER" == none ]] || fail "sway draws a frame of its own ($BORDER) around the skinned window"

# Takes a screenshot (NAME.png) and tells whether the window at X, Y shows the skin's caption: blue, its
# gradient having far more blue than red, active or not. Sets CAPTION to the pixel read.
skinned_caption() {
  local red green blue
  grab "$1"
  CAPTION=$(pixel "$E2E_TMP/$1.png" $((X + 300)) $((Y + 8)))
  IFS=, read -r red green blue <<<"$CAPTION"
  ((blue > red + 30))
}

# The skin's caption across the top, and the whole stage with its grey border inside the window.
stage_white() { grab window && [[ $(pixel "$E2E_TMP/window.png" $((X + 256)) $((Y + 200))) == "255,255,255" ]]; }
wait_until 10 stage_white || fail "the stage is not white"
shot="$E2E_TMP/window.png"
cp "$shot" "${E2E_SCREENSHOT_DIR:-$E2E_TMP}/wayland.png" 2>/dev/null || true
skinned_caption window || fail "the game's window has no skinned caption: its pixel is $CAPTION"
find_stage_origin "$shot" "$X" "$Y" || fail "cannot find the stage"
((SY + 510 < Y + HEIGHT && SX + 510 < X + WIDTH)) || fail "the stage reaches past the window's edge"
for point in "$((SX + 255)) $((SY - 1))" "$((SX + 255)) $((SY + 510))" "$((SX - 1)) $((SY + 255))" \
  "$((SX + 510)) $((SY + 255))"; do
  read -r px py <<<"$point"
  [[ $(pixel "$shot" "$px" "$py") == "64,64,64" ]] || fail "stage border pixel $px,$py is $(pixel "$shot" "$px" "$py")"
done

# Reads the stage: sets LOWEST to the lowest character recognised with certainty, in a lane of its own,
# and COUNT to the practice count.
read_stage() {
  grab stage
  local output lane y character score
  output=$(XDG_RUNTIME_DIR="$E2E_TMP/reader-runtime" QT_QPA_PLATFORM=offscreen WAYLAND_DISPLAY= \
    "$reader" "$E2E_TMP/stage.png" "$SX" "$SY" --count 2>>"$E2E_TMP/reader.log") || fail "glyph_reader failed"
  LOWEST="" COUNT=-
  local -A times=()
  while read -r lane y character score; do
    [[ "$lane" == count ]] && { COUNT=$y; continue; }
    awk -v s="$score" 'BEGIN { exit !(s >= 0.95) }' && times[$character]=$((${times[$character]:-0} + 1))
  done <<<"$output"
  while read -r lane y character score; do
    [[ "$lane" != count && "${times[$character]:-0}" == 1 ]] && { LOWEST=$character; break; }
  done <<<"$output"
}
started() { read_stage && [[ "$COUNT" == 10 && -n "$LOWEST" ]]; }
count_is() { read_stage && [[ "$COUNT" == "$1" ]]; }

# Start from the keyboard: Tab takes the focus from the stage to 开始, Space presses it.
keys -k Tab -k space
wait_until 10 started || fail "Tab, Space started no game: the count reads '$COUNT'"
target=$LOWEST
keys "$(tr 'A-Z' 'a-z' <<<"$target")"
# A struck character is replaced by a new one: the count of characters launched goes up.
wait_until 10 count_is 11 || fail "the key of '$target' struck nothing: the count reads '$COUNT'"
echo "the key of '$target' struck it"

keys -k F2
wait_until 10 window_shown 练习记录 || fail "F2 opened no practice record"
wait_until 5 skinned_caption record || fail "the practice record has no skinned caption: its pixel is $CAPTION"
cp "$E2E_TMP/record.png" "${E2E_SCREENSHOT_DIR:-$E2E_TMP}/wayland-record.png" 2>/dev/null || true
keys -k Escape
wait_until 10 window_gone 练习记录 || fail "Esc did not close the practice record"
kill -0 "$pid" 2>/dev/null || fail "Esc in the practice record ended the game"
keys -k Escape
wait_for_exit "$pid" 20
[[ "$EXIT_CODE" == 0 ]] || fail "exit code $EXIT_CODE after Esc"
db="$XDG_DATA_HOME/zorvane/history.sqlite"
rounds() { sqlite3 "$db" 'SELECT count(*) FROM rounds' 2>/dev/null || echo unreadable; }
[[ $(rounds) == 1 ]] || fail "the round played was not kept at Esc: $(rounds) rounds"

# The compositor goes away while a round is in play: the program ends by itself, not by a signal, and the
# round in play is kept.
"${AS_USER[@]}" env QT_QPA_PLATFORM=wayland "$program" >"$E2E_TMP/lost.log" 2>&1 &
pid=$!
E2E_PIDS+=($pid)
wait_until 30 window_shown Zorvane || fail "no window on the second start: $(cat "$E2E_TMP/lost.log")"
keys -k Tab -k space
wait_until 10 started || fail "Tab, Space started no second game: the count reads '$COUNT'"
kill "${E2E_PIDS[0]}" # sway
wait_for_exit "$pid" 10
echo "the compositor gone: exit code $EXIT_CODE"
((EXIT_CODE < 128)) || fail "the program ended by a signal when the compositor went: $EXIT_CODE"
[[ $(rounds) == 2 ]] || fail "the round in play was not kept when the compositor went: $(rounds) rounds: $(cat "$E2E_TMP/lost.log")"
echo "wayland test passed"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The program on a screen scaled by 2 (QT_SCALE_FACTOR=2 on a 2560 x 1600 screen): its window is 690 x 534
# pixels of its own, 1380 x 1068 on the screen, centred; and what falls on the stage is drawn at the
# screen's resolution, not doubled from the small pictures: every letter, a missile and an explosion differ
# from their own copies with each 2 x 2 block of screen pixels painted in one color. Then the window's size
# on the screen when the scale comes from Xft.dpi (192 and 144), from QT_SCREEN_SCALE_FACTORS, and at the
# fractional QT_SCALE_FACTOR 1.25.
# Usage: scale_test.sh PROGRAM GLYPH_READER
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"

reader=${2:-}
[[ -x "$reader" ]] || fail "no glyph reader at '$reader'"

readonly scale=2
readonly min_letter_detail=20   # screen pixels of a letter that a doubled drawing could not show
readonly min_missile_detail=20
readonly min_fire_detail=100

require_tools xrdb:x11-xserver-utils
start_xvfb 2560x1600
export QT_SCALE_FACTOR=$scale
start_program_and_find_stage "$1"
pid=$PID
window=$WINDOW
[[ "$WIDTH" == 1380 && "$HEIGHT" == 1068 ]] || fail "window is ${WIDTH}x${HEIGHT} on the screen, not 1380x1068"
[[ "$X" == $(((2560 - 1380) / 2)) && "$Y" == $(((1600 - 1068) / 2)) ]] || fail "window at $X,$Y is not centred"
mkdir -m 700 "$E2E_TMP/runtime"

# Reads a fresh screenshot into $E2E_TMP/read.txt.
read_screen() {
  screenshot "$E2E_TMP/round.png"
  XDG_RUNTIME_DIR="$E2E_TMP/runtime" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR= \
    "$reader" "$E2E_TMP/round.png" "$SX" "$SY" --scale "$scale" --blocks >"$E2E_TMP/read.txt" \
    2>>"$E2E_TMP/reader.log" || fail "glyph_reader failed: $(tail -5 "$E2E_TMP/reader.log")"
}
letters_read() { awk '$1 ~ /^[0-9]+$/' "$E2E_TMP/read.txt" | wc -l; }
ten_letters() {
  read_screen
  (($(letters_read) == 10))
}

# Start, at client (596, 284): the client starts where the stage's border does.
xdotool mousemove $((SX + (596 - 1) * scale)) $((SY + (284 - 1) * scale)) click 1
wait_until 15 ten_letters || fail "after Start, expected 10 characters on the stage; read $(letters_read)"
cp "$E2E_TMP/round.png" "${E2E_SCREENSHOT_DIR:-$E2E_TMP}/scale2-letters.png" 2>/dev/null || true
while read -r _ kind lane y detail; do
  [[ "$kind" == letter ]] || continue
  ((detail >= min_letter_detail)) ||
    fail "the letter in lane $lane (row $y) is drawn in 2 x 2 blocks: only $detail pixels differ from its blocks"
done <"$E2E_TMP/read.txt"
echo "10 letters drawn at the screen's resolution"

# Shoot at the letters on the stage, one key after another so that some missile is in flight whenever a
# screenshot is taken, until one shows a missile and one an explosion in full detail.
focus_window "$window"
missile=0 fire=0 rounds=0
deadline=$((SECONDS + 60))
while ((SECONDS < deadline)) && ((missile == 0 || fire == 0)); do
  keys=$(awk '$1 ~ /^[0-9]+$/ { print tolower($3) }' "$E2E_TMP/read.txt" | sort -u | head -6)
  [[ -n "$keys" ]] && xdotool key --delay 40 $keys
  # An explosion shows its fire for a few tenths of a second: look a different moment after the keys
  # each round, as looking always at the same moment may always miss it.
  sleep "0.$((rounds % 4))"
  read_screen
  rounds=$((rounds + 1))
  if ((missile == 0)) && awk -v m="$min_missile_detail" \
    '$1 == "blocks" && $2 == "missile" && $6 >= 100 && $5 >= m { found = 1 } END { exit !found }' "$E2E_TMP/read.txt"; then
    missile=1
    cp "$E2E_TMP/round.png" "${E2E_SCREENSHOT_DIR:-$E2E_TMP}/scale2-missile.png" 2>/dev/null || true
  fi
  if ((fire == 0)) && awk -v m="$min_fire_detail" \
    '$1 == "blocks" && $2 == "fire" && $4 >= 200 && $3 >= m { found = 1 } END { exit !found }' "$E2E_TMP/read.txt"; then
    fire=1
    cp "$E2E_TMP/round.png" "${E2E_SCREENSHOT_DIR:-$E2E_TMP}/scale2-explosion.png" 2>/dev/null || true
  fi
done
echo "looked $rounds times: missile in full detail $missile, explosion in full detail $fire"
((missile == 1)) || fail "no missile seen drawn at the screen's resolution; last reading: $(grep missile "$E2E_TMP/read.txt" | head -3)"
((fire == 1)) || fail "no explosion seen drawn at the screen's resolution; last reading: $(grep fire "$E2E_TMP/read.txt")"

close_with_escape_and_expect_zero "$pid" "$window"

# Starts the program with the scale set by the current environment and checks that its window covers
# 690 x 534 of its own pixels at that scale, rounded, centred on the screen, with the white stage inside.
expect_window_at_scale() {
  local at=$1 width height
  width=$(awk -v s="$at" 'BEGIN { printf "%d", 690 * s + 0.5 }')
  height=$(awk -v s="$at" 'BEGIN { printf "%d", 534 * s + 0.5 }')
  start_program_and_find_stage "$program"
  [[ "$WIDTH" == "$width" && "$HEIGHT" == "$height" ]] ||
    fail "$2: window is ${WIDTH}x${HEIGHT} on the screen, not ${width}x${height}"
  # Centred in the desktop's own pixels, so a fractional scale may round a pixel either way.
  local dx=$((X - (2560 - width) / 2)) dy=$((Y - (1600 - height) / 2))
  ((dx * dx <= 1 && dy * dy <= 1)) || fail "$2: window at $X,$Y is not centred"
  close_with_escape_and_expect_zero "$PID" "$WINDOW"
  echo "$2: ${WIDTH}x${HEIGHT}"
}
program=$1
unset QT_SCALE_FACTOR
echo "Xft.dpi: 192" | xrdb -merge
expect_window_at_scale 2 "Xft.dpi 192"
echo "Xft.dpi: 144" | xrdb -merge
expect_window_at_scale 1.5 "Xft.dpi 144"
xrdb -remove
QT_SCREEN_SCALE_FACTORS=1.5 expect_window_at_scale 1.5 "QT_SCREEN_SCALE_FACTORS 1.5"
QT_SCALE_FACTOR=1.25 expect_window_at_scale 1.25 "QT_SCALE_FACTOR 1.25"
echo "scale test passed"

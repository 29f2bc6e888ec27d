#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the real program fast at level 10, every character key in turn for eight seconds, with SDL's
# disk driver writing what the program sends to its audio device into a file. Shots and their
# impacts pile up by the dozen; the captured sound must be there and never reach full scale.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"

capture="$E2E_TMP/audio.raw"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture"

start_xvfb 1280x1024
start_program_and_find_stage "$1"
pid=$PID
window=$WINDOW

# Level 10 through the level spin box's down arrow (1 wraps round to 10), then Start; both lie at
# fixed places of the client, which starts where the stage's border does.
xdotool mousemove $((SX - 1 + 657)) $((SY - 1 + 50)) click 1
xdotool mousemove $((SX - 1 + 596)) $((SY - 1 + 284)) click 1
has_red() { red_letters_in_shot "$E2E_TMP/falling.png"; }
wait_until 10 has_red || fail "no red characters after Start"
cp "$E2E_TMP/falling.png" "${E2E_SCREENSHOT_DIR:-$E2E_TMP}/sound-level-10.png" 2>/dev/null || true

focus_window "$window"
keys=(0 1 2 3 4 5 6 7 8 9 a b c d e f g h i j k l m n o p q r s t u v w x y z)
typed=()
for ((i = 0; i < 8 * 36; i++)); do typed+=("${keys[i % 36]}"); done
xdotool key --delay 28 "${typed[@]}" # about 36 keys a second: roughly ten of them hit
kill -0 "$pid" 2>/dev/null || fail "the program died while playing: $(tail -5 "$E2E_TMP/out.log")"
close_with_escape_and_expect_zero "$pid" "$window"

# The program mixes 32-bit float mono, samples in [-1, 1]. A 16-bit device would receive full
# scale (32767) from any sample at or beyond 32766.5 / 32768.
[[ -s "$capture" ]] || fail "nothing was captured"
read -r samples peak loud full odd < <(od -An -v -f -w4 "$capture" | awk '
  $1 ~ /nan|inf/ { odd++; next }
  { a = $1 < 0 ? -$1 : $1; n++; if (a > p) p = a; if (a > 0.5) loud++; if (a >= 32766.5 / 32768) full++
    if (a > 16) odd++ }
  END { printf "%d %.4f %d %d %d\n", n, p, loud, full, odd }')
echo "captured $samples samples: peak $peak, $loud above half scale, $full at full scale"
((odd == 0)) || fail "the capture holds $odd values that are no float audio samples"
((samples > 4 * 44100)) || fail "only $samples samples captured, less than 4 s"
((loud > 1000)) || fail "the sound is missing or faint: peak $peak, $loud samples above half scale"
((full == 0)) || fail "$full of $samples samples at full scale"
echo "sound test passed"

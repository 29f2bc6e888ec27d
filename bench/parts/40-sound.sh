# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The sound: shots at ten a second mixed through SDL's disk driver, and the latency the device's buffer
# and the limiter add to every sound.
bench_real_program no
bench_build sound
"$BENCH_BIN/bench/sound/sound" 2>/dev/null >"$BENCH_WORK/sound.txt"
sound_value() { awk -v k="$1" '$1 == k { print $2; found = 1 } END { if (!found) print "-" }' "$BENCH_WORK/sound.txt"; }
figure sound_clipped_samples "$(sound_value fast_clipped_samples)" "==0" \
  "samples at full scale while shots sound ten times a second for 6 s, through the limiter"
figure sound_clipped_samples_without_limiter "$(sound_value fast_clipped_without_limiter)" "-" \
  "the same samples as a plain sum of the sounds would give them, for comparison"
figure sound_added_latency_ms "$(sound_value added_latency_ms)" "<=10" \
  "what the device buffer ($(sound_value device_buffer_ms) ms) and the limiter add before a sound is heard"
figure sound_limiter_ms "$(sound_value limiter_ms)" "<=5" "the limiter's share of that latency"

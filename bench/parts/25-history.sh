# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The practice history: how long after a round ends its record is written, over 200 rounds.
bench_real_program no
bench_build history_bench
"$BENCH_BIN/bench/history/history_bench" 200 >"$BENCH_WORK/history.txt"
history_value() { awk -v f="$1" '$1 == "history_write_ms" { print $f; found = 1 } END { if (!found) print "-" }' "$BENCH_WORK/history.txt"; }
figure history_write_ms "$(history_value 2)" "<=20" "median time from the end of a round to its record written in the history (200 rounds)"
figure history_write_ms_max "$(history_value 3)" "-" "slowest of the same"

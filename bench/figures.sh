# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The bench's book-keeping, sourced by scripts/bench: each measurement reports its figures with
#   figure KEY VALUE TARGET DESCRIPTION
# KEY names the figure with its unit as the last word (_us, _ms, _pct, _mb; none for a count), VALUE is a
# number (or "-" when it could not be measured), TARGET is "<=N", ">=N", "==N", "A..B" (both
# inclusive) or "-" for none, and
# DESCRIPTION says in one line what the figure measures. The verdict is worked out here: meets, misses,
# or "not measured". At the end bench_report prints the table and writes it with the figures as JSON.
# Before its figures a part says whether they measure the real program (the program as a player runs
# it, on an X server) or a piece of it alone: bench_real_program yes|no.

BENCH_KEYS=()
declare -A BENCH_VALUE=() BENCH_TARGET=() BENCH_WHAT=() BENCH_REAL=()
BENCH_CURRENT_REAL=""

bench_real_program() {
  [[ "$1" == yes || "$1" == no ]] || { echo "bench_real_program: yes or no, not '$1'" >&2; exit 2; }
  BENCH_CURRENT_REAL=$1
}

figure() {
  local key=$1 value=$2 target=$3 what=$4
  [[ -n "${BENCH_VALUE[$key]+set}" ]] || BENCH_KEYS+=("$key")
  BENCH_VALUE[$key]=$value
  BENCH_TARGET[$key]=$target
  BENCH_WHAT[$key]=$what
  BENCH_REAL[$key]=${BENCH_CURRENT_REAL:-not said}
}

# meets, misses or "not measured" for a value against a target such as "<=250".
bench_verdict() {
  local value=$1 target=$2
  [[ "$value" =~ ^-?[0-9]+(\.[0-9]+)?$ ]] || { echo "not measured"; return; }
  [[ "$target" == - ]] && { echo "-"; return; }
  awk -v v="$value" -v t="$target" 'BEGIN {
    op = substr(t, 1, 2); n = substr(t, 3) + 0
    if (split(t, range, /\.\./) == 2) ok = v >= range[1] + 0 && v <= range[2] + 0
    else ok = op == "<=" ? v <= n : op == ">=" ? v >= n : op == "==" ? v == n : 0
    print ok ? "meets" : "misses" }'
}

bench_unit() {
  case $1 in
    *_us | *_us_*) echo " µs" ;;
    *_ms | *_ms_*) echo " ms" ;;
    *_pct | *_pct_*) echo " %" ;;
    *_mb | *_mb_*) echo " MB" ;;
    *) echo "" ;;
  esac
}

bench_shown_target() {
  local target=$1 unit=$2
  case $target in
    -) echo "-" ;;
    "<="*) echo "≤ ${target:2}$unit" ;;
    ">="*) echo "≥ ${target:2}$unit" ;;
    "=="*) echo "= ${target:2}$unit" ;;
    *..*) echo "${target%..*} to ${target#*..}$unit" ;;
  esac
}

# Prints the table (Markdown) to stdout and to OUT/figures.md, and the figures to OUT/figures.json.
# Returns non-zero when a figure misses its target or was not measured.
bench_report() {
  local out=$1 key value unit verdict misses=0 commit
  commit=$(bench_commit)
  mkdir -p "$out"
  {
    echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') at commit $commit on $(bench_machine)."
    echo
    echo "| figure | measured | target | verdict | real program | what it measures |"
    echo "|---|---|---|---|---|---|"
    for key in "${BENCH_KEYS[@]}"; do
      value=${BENCH_VALUE[$key]}
      unit=$(bench_unit "$key")
      verdict=$(bench_verdict "$value" "${BENCH_TARGET[$key]}")
      [[ "$verdict" == meets || "$verdict" == - ]] || misses=$((misses + 1))
      echo "| \`$key\` | $value$([[ "$value" == - ]] || echo "$unit") | $(bench_shown_target "${BENCH_TARGET[$key]}" "$unit") | $verdict | ${BENCH_REAL[$key]} | ${BENCH_WHAT[$key]} |"
    done
    echo
    echo "$misses of ${#BENCH_KEYS[@]} figures miss their target or were not measured."
  } >"$out/figures.md"
  cat "$out/figures.md"
  {
    echo "{"
    printf '  "measured_at": "%s",\n  "commit": "%s",\n  "machine": "%s"' \
      "$(date -u +%Y-%m-%dT%H:%M:%SZ)" "$commit" "$(bench_machine)"
    for key in "${BENCH_KEYS[@]}"; do
      value=${BENCH_VALUE[$key]}
      [[ "$value" =~ ^-?[0-9]+(\.[0-9]+)?$ ]] || value=null
      printf ',\n  "%s": %s' "$key" "$value"
    done
    printf '\n}\n'
  } >"$out/figures.json"
  ((misses == 0))
}

# The commit measured, and whether the work tree held changes not committed.
bench_commit() {
  local head
  head=$(git -C "$BENCH_ROOT" rev-parse HEAD 2>/dev/null) || { echo "unknown (not a git work tree)"; return; }
  if [[ -n "$(git -C "$BENCH_ROOT" status --porcelain --untracked-files=no 2>/dev/null)" ]]; then
    echo "$head with uncommitted changes"
  else
    echo "$head"
  fi
}

bench_machine() {
  local cpu
  cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null)
  echo "$(nproc) cores${cpu:+ of $cpu}, $(uname -m), $(uname -sr), load $(cut -d' ' -f1-3 /proc/loadavg)"
}

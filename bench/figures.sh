# The bench's book-keeping, sourced by scripts/bench: each measurement reports its figures with
#   figure KEY VALUE TARGET DESCRIPTION
# KEY names the figure with its unit as the last word (_us, _ms, _pct, _mb; none for a count), VALUE is a
# number (or "-" when it could not be measured), TARGET is "<=N", ">=N", "==N", "A..B" (both
# inclusive) or "-" for none, and
# DESCRIPTION says in one line what the figure measures. The verdict is worked out here: meets, misses,
# or "not measured". At the end bench_report prints the table and writes it with the figures as JSON.

BENCH_KEYS=()
declare -A BENCH_VALUE=() BENCH_TARGET=() BENCH_WHAT=()

figure() {
  local key=$1 value=$2 target=$3 what=$4
  [[ -n "${BENCH_VALUE[$key]+set}" ]] || BENCH_KEYS+=("$key")
  BENCH_VALUE[$key]=$value
  BENCH_TARGET[$key]=$target
  BENCH_WHAT[$key]=$what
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
bench_report() {
  local out=$1 key value unit verdict misses=0
  mkdir -p "$out"
  {
    echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(bench_machine)."
    echo
    echo "| figure | measured | target | verdict | what it measures |"
    echo "|---|---|---|---|---|"
    for key in "${BENCH_KEYS[@]}"; do
      value=${BENCH_VALUE[$key]}
      unit=$(bench_unit "$key")
      verdict=$(bench_verdict "$value" "${BENCH_TARGET[$key]}")
      [[ "$verdict" == meets || "$verdict" == - ]] || misses=$((misses + 1))
      echo "| \`$key\` | $value$([[ "$value" == - ]] || echo "$unit") | $(bench_shown_target "${BENCH_TARGET[$key]}" "$unit") | $verdict | ${BENCH_WHAT[$key]} |"
    done
    echo
    echo "$misses of ${#BENCH_KEYS[@]} figures miss their target or were not measured."
  } | tee "$out/figures.md"
  {
    echo "{"
    printf '  "measured_at": "%s",\n  "machine": "%s"' "$(date -u +%Y-%m-%dT%H:%M:%SZ)" "$(bench_machine)"
    for key in "${BENCH_KEYS[@]}"; do
      value=${BENCH_VALUE[$key]}
      [[ "$value" =~ ^-?[0-9]+(\.[0-9]+)?$ ]] || value=null
      printf ',\n  "%s": %s' "$key" "$value"
    done
    printf '\n}\n'
  } >"$out/figures.json"
}

bench_machine() {
  local cpu
  cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null)
  echo "$(nproc) cores${cpu:+ of $cpu}, $(uname -m), $(uname -sr), load $(cut -d' ' -f1-3 /proc/loadavg)"
}

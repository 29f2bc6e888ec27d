# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# Helpers for end-to-end tests: a private Xvfb, the program in a fresh directory of its own,
# waiting with timeouts, screenshots and pixels. Source it from a test script.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"

# The program and the tools run in a UTF-8 locale, as on any desktop. A bare environment (CI's may have
# no LANG at all) would give the C locale, where Qt writes the Chinese window titles into WM_NAME as
# Latin-1 text that xdotool cannot match.
[[ $(locale charmap 2>/dev/null) == UTF-8 ]] || export LC_ALL=C.UTF-8
# The program shows its texts as written (Simplified Chinese), which the tests look for, on any desktop:
# Qt takes the player's language from LANGUAGE first. (e2e.accessibility sets each language itself.)
export LANGUAGE=zh_CN

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/zorvane-e2e.XXXXXX")
E2E_PIDS=()
# The program keeps its practice history under XDG_DATA_HOME: a private one, never the real home.
export XDG_DATA_HOME="$E2E_TMP/data"

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  chattr -R -i "$E2E_TMP" 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../verdicts.sh"

# Starts a private X server of the given size (default 1280x1024) and points DISPLAY at it.
start_xvfb() {
  local size=${1:-1280x1024}
  local fifo="$E2E_TMP/displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" 2>"$E2E_TMP/xvfb.log" &
  E2E_PIDS+=($!)
  local number
  read -r -t 20 number <"$fifo" || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

# Copies the program, with the charts' module the build put beside it, into a fresh directory of its own
# and prints that program's path.
install_program_copy() {
  local source=$1 dir="$E2E_TMP/program-$RANDOM"
  mkdir -p "$dir"
  cp "$source" "$dir/zorvane"
  cp "$(dirname "$source")/figure_charts.so" "$dir/"
  echo "$dir/zorvane"
}

# Polls a command until it succeeds or the timeout (seconds) passes.
wait_until() {
  local timeout=$1
  shift
  local deadline=$((SECONDS + timeout))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Prints the id of the visible window with exactly this title, waiting up to the timeout.
wait_for_window() {
  local title=$1 timeout=${2:-20} id=""
  local deadline=$((SECONDS + timeout))
  while ((SECONDS < deadline)); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Sets X, Y, WIDTH, HEIGHT for a window.
window_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
}

# Waits for a child process to end and sets EXIT_CODE; fails after the timeout.
# (Call it directly, not inside $(...): only the shell that started the process can wait for it.)
wait_for_exit() {
  local pid=$1 timeout=${2:-20}
  wait_until "$timeout" bash -c "! kill -0 $pid 2>/dev/null" || fail "process $pid did not end"
  EXIT_CODE=0
  wait "$pid" || EXIT_CODE=$?
}

screenshot() {
  import -window root "$1"
}

focus_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
}

# Starts a copy of the program (path in $1) in a fresh directory, waits for its window and finds
# the stage: sets PID, WINDOW, X, Y, WIDTH, HEIGHT and SX, SY. Output goes to $E2E_TMP/out.log.
start_program_and_find_stage() {
  local program
  program=$(install_program_copy "$1")
  "$program" >"$E2E_TMP/out.log" 2>&1 &
  PID=$!
  E2E_PIDS+=($PID)
  WINDOW=$(wait_for_window Zorvane 30) || fail "no window: $(cat "$E2E_TMP/out.log")"
  find_settled_stage || fail "cannot find the stage"
  echo "stage drawing area at $SX,$SY"
}

# Finds the stage of the window $WINDOW once its first frame has settled, that is once two screenshots
# in a row show the stage at the same place: sets X, Y, WIDTH, HEIGHT and SX, SY. Fails after 20 s.
find_settled_stage() {
  local last=""
  stage_settled() {
    window_geometry "$WINDOW" && screenshot "$E2E_TMP/start.png" &&
      find_stage_origin "$E2E_TMP/start.png" "$X" "$Y" || return 1
    [[ "$last" == "$SX,$SY" ]] && return 0
    last="$SX,$SY"
    return 1
  }
  wait_until 20 stage_settled
}

# Closes a program's window with Esc (a real key press to the focused window) and fails unless the
# process then ends with exit code 0.
close_with_escape_and_expect_zero() {
  local pid=$1 window=$2
  focus_window "$window"
  xdotool key Escape
  wait_for_exit "$pid" 20
  [[ "$EXIT_CODE" == 0 ]] || fail "exit code $EXIT_CODE after Esc"
}

# Ends the test with ctest's skip code (77) when a Debian package it needs is not installed; under CI
# (CI=true), which installs them all from scripts/debian-packages.txt, a missing one fails the test.
require_packages() {
  local package missing=()
  for package in "$@"; do
    [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == "install ok installed" ]] || missing+=("$package")
  done
  ((${#missing[@]} == 0)) || skip_test "missing packages: ${missing[*]} (scripts/install-packages installs them)"
}

# Sets AS_USER to the command prefix that runs a command as an unprivileged user ("nobody" when the test
# runs as root, which some servers refuse; nothing otherwise), and USER_HOME to a fresh home that user
# owns, with a runtime directory of its own in XDG_RUNTIME_DIR and the practice history under it.
unprivileged_user() {
  USER_HOME="$E2E_TMP/home"
  mkdir -p "$USER_HOME/runtime"
  chmod 700 "$USER_HOME/runtime"
  AS_USER=()
  if [[ $(id -u) -eq 0 ]]; then
    chmod 711 "$E2E_TMP"
    chown -R nobody:nogroup "$USER_HOME"
    AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  fi
  export HOME="$USER_HOME" XDG_RUNTIME_DIR="$USER_HOME/runtime" XDG_DATA_HOME="$USER_HOME/data"
}

# Copies the program into a fresh directory the unprivileged user owns (it writes its skin files beside
# itself) and prints that program's path.
install_program_copy_for_user() {
  local program
  program=$(install_program_copy "$1")
  [[ ${#AS_USER[@]} -eq 0 ]] || chown -R nobody:nogroup "$(dirname "$program")"
  echo "$program"
}

require_tools Xvfb:xvfb xdotool:xdotool import:imagemagick convert:imagemagick

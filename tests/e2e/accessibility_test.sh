#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The program read as a screen reader reads it, through AT-SPI on a private D-Bus session bus, in each
# language: the level box, its spin buttons, the read-outs, the stage, the buttons, the skin's system menu
# (Alt+Space) and the practice record (opened with F2) carry their names (tests/e2e/accessibility_tree.py has them).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"

require_packages at-spi2-core python3-pyatspi dbus-daemon
# Debian's python3 carries pyatspi; another python3 first on the PATH may not.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || skip_test "$python cannot import pyatspi (package python3-pyatspi)"

start_xvfb 1280x1024
# A session bus of our own: the accessibility bus (at-spi-bus-launcher) is started through it on demand.
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
fifo="$E2E_TMP/bus-address"
mkfifo "$fifo"
dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" --print-address=3 3>"$fifo" \
  2>"$E2E_TMP/dbus-daemon.log" &
E2E_PIDS+=($!)
read -r -t 20 DBUS_SESSION_BUS_ADDRESS <"$fifo" || fail "no D-Bus session bus: $(cat "$E2E_TMP/dbus-daemon.log")"
export DBUS_SESSION_BUS_ADDRESS
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 GTK_A11Y=atspi NO_AT_BRIDGE=0

# The program's language comes from the locale variables (Qt reads them whether or not the system has the
# locale compiled).
for case in "C.UTF-8 as-written" "zh_CN.UTF-8 as-written" "en_US.UTF-8 en" "zh_TW.UTF-8 zh_Hant" \
  "zh_HK.UTF-8 zh_Hant"; do
  read -r locale names <<<"$case"
  program=$(install_program_copy "$1")
  env -u LANGUAGE LC_ALL="$locale" LANG="$locale" "$program" >"$E2E_TMP/out.log" 2>&1 &
  PID=$!
  E2E_PIDS+=($PID)
  WINDOW=$(wait_for_window Zorvane 30) || fail "$locale: no window: $(cat "$E2E_TMP/out.log")"
  "$python" "$here/accessibility_tree.py" "$PID" "$names" main || fail "$locale: the game's window"
  focus_window "$WINDOW"
  "$python" "$here/accessibility_tree.py" "$PID" "$names" menu || fail "$locale: the system menu"
  xdotool key Escape
  focus_window "$WINDOW"
  xdotool key F2
  "$python" "$here/accessibility_tree.py" "$PID" "$names" record || fail "$locale: the practice record"
  close_with_escape_and_expect_zero "$PID" "$WINDOW"
  echo "$locale: every control named"
done
echo "accessibility test passed"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# Started where no display can be opened, the program says so in one line on stderr and ends with
# exit code -1 (255).
set -uo pipefail
dir=$(mktemp -d "${TMPDIR:-/tmp}/zorvane-nodisplay.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cp "$1" "$dir/zorvane"

expect_one_line() {
  local expected=$1
  shift
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$dir/zorvane" >"$dir/out" 2>"$dir/err"
  local code=$?
  [[ $code == 255 ]] || { echo "FAIL: exit code $code with $*; stderr:"; cat "$dir/err"; exit 1; }
  [[ $(cat "$dir/err") == "$expected" ]] || { echo "FAIL: stderr with $*:"; cat "$dir/err"; exit 1; }
}

expect_one_line 'zorvane: fatal error: cannot open the display ":4093"' DISPLAY=:4093
expect_one_line 'zorvane: fatal error: cannot open the display: DISPLAY is not set' -u DISPLAY
[[ ! -e "$dir/jedata.dll" ]] || { echo "FAIL: files written without a display"; exit 1; }
echo "no-display test passed"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# lintian on the packages package.reproducible built (the .changes names the game's package and its
# debug symbols): no error and no warning. Every tag lintian prints is shown.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
require_tools lintian:lintian
find_packages "$1"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$CHANGES" >"$log" 2>&1 || status=$?
cat "$log"
((status == 0)) || fail "lintian found errors or warnings (exit code $status)"
echo "package.lintian passed"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The AppStream metadata passes appstreamcli's pedantic check with nothing to say: no error, warning,
# info or pedantic line.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
require_tools appstreamcli:appstream
status=0
report=$(appstreamcli validate --pedantic --no-net "$1" 2>&1) || status=$?
echo "$report"
((status == 0)) || fail "appstreamcli validate failed (exit code $status)"
! grep -q '^[EWIP]: ' <<<"$report" || fail "appstreamcli has something to say about $1"
echo "metainfo check passed"

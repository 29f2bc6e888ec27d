# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# Helpers for the tests of the Debian package that need no display. Source it from a test script.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../verdicts.sh"

# The packages that package.reproducible built and left in this folder for the other tests.
find_packages() {
  local dir=$1
  DEB=$(ls "$dir"/zorvane_*.deb 2>/dev/null | head -n 1) || true
  DBGSYM=$(ls "$dir"/zorvane-dbgsym_*.deb "$dir"/zorvane-dbgsym_*.ddeb 2>/dev/null | head -n 1) || true
  CHANGES=$(ls "$dir"/zorvane_*.changes 2>/dev/null | head -n 1) || true
  [[ -n "$DEB" && -n "$DBGSYM" && -n "$CHANGES" ]] || fail "no packages in $dir (package.reproducible builds them)"
}

# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# Helpers for the tests of the Debian package that need no display. Source it from a test script.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Ends a test that cannot run here with ctest's skip code (77); under CI=true, where scripts/test has
# installed every package of scripts/debian-packages.txt, it fails instead.
skip_test() {
  [[ ${CI:-} != true ]] || fail "$* (under CI=true nothing may be skipped)"
  echo "SKIP: $*" >&2
  exit 77
}

# Each tool is given as tool:package.
require_tools() {
  local entry
  for entry in "$@"; do
    command -v "${entry%%:*}" >/dev/null || skip_test "${entry%%:*} is missing (package ${entry#*:})"
  done
}

# The packages that package.reproducible built and left in this folder for the other tests.
find_packages() {
  local dir=$1
  DEB=$(ls "$dir"/zorvane_*.deb 2>/dev/null | head -n 1) || true
  DBGSYM=$(ls "$dir"/zorvane-dbgsym_*.deb "$dir"/zorvane-dbgsym_*.ddeb 2>/dev/null | head -n 1) || true
  CHANGES=$(ls "$dir"/zorvane_*.changes 2>/dev/null | head -n 1) || true
  [[ -n "$DEB" && -n "$DBGSYM" && -n "$CHANGES" ]] || fail "no packages in $dir (package.reproducible builds them)"
}

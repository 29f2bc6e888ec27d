# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# How a test script ends when it cannot pass or cannot run here: fail, skip_test, require_tools. Sourced
# by tests/e2e/lib.sh and tests/package/lib.sh.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Ends a test that cannot run here with the exit code ctest counts as skipped (SKIP_RETURN_CODE 77),
# saying why. Under CI=true nothing is skipped: CI runs as root with every package of
# scripts/debian-packages.txt installed, so there a test that cannot run fails.
skip_test() {
  [[ ${CI:-} != true ]] || fail "$* (under CI=true nothing may be skipped)"
  echo "SKIP: $*" >&2
  exit 77
}

# Skips the test (fails it under CI=true) unless every tool is on the PATH. Each is given as
# tool:package.
require_tools() {
  local entry
  for entry in "$@"; do
    command -v "${entry%%:*}" >/dev/null || skip_test "${entry%%:*} is missing (package ${entry#*:})"
  done
}

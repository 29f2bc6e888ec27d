#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# Two clean checkouts of the last commit, in folders of different names and depths, each built with
# dpkg-buildpackage -b as README tells a packager, SOURCE_DATE_EPOCH from the commit, the second in
# another time zone: the packages (the game's and its debug symbols') must be the same byte for byte.
# The first build's packages stay in the output folder for package.lintian, e2e.package and
# e2e.clean_system. Only committed files are built: commit first.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
source_root=$1
out=$2

require_tools dpkg-buildpackage:dpkg-dev dh:debhelper git:git
git -C "$source_root" rev-parse --verify -q HEAD >/dev/null || skip_test "$source_root is no git checkout"
dpkg-checkbuilddeps "$source_root/debian/control" 2>"$out.deps" ||
  skip_test "$(cat "$out.deps") (scripts/install-packages installs them)"

rm -rf "$out"
mkdir -p "$out"
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git -C "$source_root" log -1 --format=%ct)

# Builds the commit in a fresh checkout at $1 (a folder inside $out), with the environment given after it.
build_in() {
  local dir=$1
  shift
  mkdir -p "$dir"
  git -C "$source_root" archive --format=tar HEAD | tar -x -C "$dir"
  local started=$SECONDS
  (cd "$dir" && env "$@" dpkg-buildpackage -b -us -uc >"$dir.log" 2>&1) ||
    fail "dpkg-buildpackage in $dir: $(tail -30 "$dir.log")"
  echo "built in $dir in $((SECONDS - started)) s"
}
# Each build compiles everything itself (no ccache), so the comparison sees two real compilations.
build_in "$out/zorvane" TZ=UTC CCACHE_DISABLE=1
build_in "$out/second/checkout/of-zorvane" TZ=Asia/Shanghai CCACHE_DISABLE=1

count=0
for first in "$out"/*.deb "$out"/*.ddeb; do
  [[ -e "$first" ]] || continue
  second="$out/second/checkout/$(basename "$first")"
  [[ -e "$second" ]] || fail "the second build made no $(basename "$first")"
  if ! cmp -s "$first" "$second"; then
    command -v diffoscope >/dev/null && diffoscope --text - "$first" "$second" | head -100 >&2
    fail "$(basename "$first") differs between the two builds"
  fi
  echo "$(basename "$first"): the same in both builds ($(stat -c %s "$first") bytes)"
  count=$((count + 1))
done
((count >= 2)) || fail "expected the game's package and its debug symbols, found $count packages"
echo "package.reproducible passed"

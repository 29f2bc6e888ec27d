#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package that package.reproducible built, unpacked into a scratch directory (dpkg-deb -x), never
# installed: the machine that runs the tests is left as it was. It holds the program in Debian's games
# paths, the manual page, the desktop entry and metainfo, which pass their validators; gdb finds the
# program's debug information in the debug symbols' package; and the program unpacked is started as an
# unprivileged user, who cannot write its directory, shows its window and ends with 0 on Esc.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
source "$here/../package/lib.sh"
require_tools desktop-file-validate:desktop-file-utils appstreamcli:appstream gdb:gdb man:man-db
find_packages "$1"

dpkg-deb --contents "$DEB" >"$E2E_TMP/contents.txt"
for path in ./usr/games/zorvane ./usr/lib/games/zorvane/zorvane ./usr/lib/games/zorvane/jedata.dll \
  ./usr/lib/games/zorvane/皮肤.she ./usr/lib/games/zorvane/figure_charts.so ./usr/share/man/man6/zorvane.6.gz ./usr/share/doc/zorvane/copyright \
  ./usr/share/applications/zorvane.desktop ./usr/share/metainfo/io.github.qorvin.zorvane.metainfo.xml \
  ./usr/share/icons/hicolor/128x128/apps/zorvane.png; do
  grep -qF " $path" "$E2E_TMP/contents.txt" || fail "the package lacks $path"
done
dpkg-deb --field "$DEB" Recommends | grep -q 'libsdl2-2.0-0' ||
  fail "the package does not recommend SDL2, which the program loads for its sound"

root="$E2E_TMP/root"
dpkg-deb -x "$DEB" "$root"
dpkg-deb -x "$DBGSYM" "$root"
desktop-file-validate "$root/usr/share/applications/zorvane.desktop" >"$E2E_TMP/validate.log" 2>&1 ||
  fail "desktop entry: $(cat "$E2E_TMP/validate.log")"
appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/io.github.qorvin.zorvane.metainfo.xml" \
  >"$E2E_TMP/validate.log" 2>&1 || fail "metainfo: $(cat "$E2E_TMP/validate.log")"
man -l "$root/usr/share/man/man6/zorvane.6.gz" 2>&1 | grep -q -- '--history' || fail "the manual page says nothing of --history"

# Stripped, and its debug information found by gdb through the build id, as apt would install it.
program="$root/usr/lib/games/zorvane/zorvane"
file -L "$program" | grep -q ', stripped' || fail "the program is not stripped: $(file -L "$program")"
gdb -batch -nx -iex "set debug-file-directory $root/usr/lib/debug" -ex 'info line main' "$program" \
  >"$E2E_TMP/gdb.log" 2>&1 || true
grep -q 'app/main.cpp' "$E2E_TMP/gdb.log" || fail "gdb finds no debug information: $(cat "$E2E_TMP/gdb.log")"

chmod 755 "$E2E_TMP"
run_as=()
[[ $(id -u) -eq 0 ]] && run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
start_xvfb 1280x1024
"${run_as[@]}" "$root/usr/games/zorvane" >"$E2E_TMP/out.log" 2>&1 &
pid=$!
E2E_PIDS+=($pid)
window=$(wait_for_window Zorvane 30) || fail "the unpacked program shows no window: $(cat "$E2E_TMP/out.log")"
window_geometry "$window"
[[ "$WIDTH" == 690 && "$HEIGHT" == 534 ]] || fail "window is ${WIDTH}x${HEIGHT}"
close_with_escape_and_expect_zero "$pid" "$window"
echo "package test passed"

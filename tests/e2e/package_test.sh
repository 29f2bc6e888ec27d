#!/usr/bin/env bash
# The Debian package: cpack builds it, and it is unpacked into a scratch directory (dpkg-deb -x), never
# installed: the machine that runs the tests is left as it was. Its desktop entry and metainfo pass their
# validators, and the program unpacked is started as an unprivileged user, who cannot write its
# directory, shows its window and ends with 0 on Esc.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
build_dir=$1

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null && continue
  [[ "${CI:-}" == true ]] && fail "$tool is missing (scripts/debian-packages.txt)"
  echo "SKIP: $tool is missing"
  exit 77
done

(cd "$build_dir" && cpack -G DEB -B "$E2E_TMP/package" >"$E2E_TMP/cpack.log" 2>&1) || fail "cpack: $(tail -20 "$E2E_TMP/cpack.log")"
deb=$(ls "$E2E_TMP"/package/zorvane_*.deb)
dpkg-deb --contents "$deb" >"$E2E_TMP/contents.txt"
for path in ./usr/bin/zorvane ./usr/lib/zorvane/zorvane ./usr/lib/zorvane/jedata.dll \
  ./usr/share/applications/zorvane.desktop ./usr/share/metainfo/io.github.qorvin.zorvane.metainfo.xml \
  ./usr/share/icons/hicolor/128x128/apps/zorvane.png; do
  grep -qF " $path" "$E2E_TMP/contents.txt" || fail "the package lacks $path"
done
grep -q '皮肤.she' "$E2E_TMP/contents.txt" || fail "the package lacks the skin file"

root="$E2E_TMP/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/zorvane.desktop" >"$E2E_TMP/validate.log" 2>&1 ||
  fail "desktop entry: $(cat "$E2E_TMP/validate.log")"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.qorvin.zorvane.metainfo.xml" \
  >"$E2E_TMP/validate.log" 2>&1 || fail "metainfo: $(cat "$E2E_TMP/validate.log")"
program="$root/usr/bin/zorvane"
chmod 755 "$E2E_TMP"

run_as=()
[[ $(id -u) -eq 0 ]] && run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
start_xvfb 1280x1024
"${run_as[@]}" "$program" >"$E2E_TMP/out.log" 2>&1 &
pid=$!
E2E_PIDS+=($pid)
window=$(wait_for_window Zorvane 30) || fail "the unpacked program shows no window: $(cat "$E2E_TMP/out.log")"
window_geometry "$window"
[[ "$WIDTH" == 690 && "$HEIGHT" == 534 ]] || fail "window is ${WIDTH}x${HEIGHT}"
close_with_escape_and_expect_zero "$pid" "$window"
echo "package test passed"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# The package as a new user gets it: a minimal Debian 12 made by mmdebstrap from Debian's mirror (the
# variant apt: Essential packages and apt), where apt installs the package package.reproducible built
# with what it depends on and recommends. From inside that root, as an unprivileged user, the game
# shows its window on the test's Xvfb, a Start and the letter keys play the shot's sound (SDL's disk
# driver writes it into a file), and Esc ends it with 0. Needs root (chroot) and Debian's mirror.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
source "$here/../package/lib.sh"
find_packages "$1"
require_tools mmdebstrap:mmdebstrap unshare:util-linux
[[ $(id -u) -eq 0 ]] || skip_test "needs root to enter the Debian root (chroot)"
mirror=${ZORVANE_DEBIAN_MIRROR:-http://deb.debian.org/debian}

rootfs="$E2E_TMP/debian"
# "apt install ./zorvane_*.deb" with apt's defaults, Recommends too, as on any Debian system: mmdebstrap
# writes "no Recommends" into the root (etc/apt/apt.conf.d/00mmdebstrap) unless told otherwise. The
# package is named in full: a pattern would be matched by the shell outside the root, against its /tmp.
timeout 600 mmdebstrap --variant=apt --mode=root --quiet --aptopt='Apt::Install-Recommends "true"' \
  --customize-hook="copy-in $DEB /tmp" \
  --customize-hook="chroot \"\$1\" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/${DEB##*/}" \
  bookworm "$rootfs" "$mirror" >"$E2E_TMP/mmdebstrap.log" 2>&1 ||
  skip_test "mmdebstrap could not make the Debian root (mirror $mirror): $(tail -15 "$E2E_TMP/mmdebstrap.log")"
[[ -x "$rootfs/usr/games/zorvane" ]] || fail "apt installed no /usr/games/zorvane: $(tail -15 "$E2E_TMP/mmdebstrap.log")"
[[ $(chroot "$rootfs" dpkg-query -W -f='${Status}' libsdl2-2.0-0 2>/dev/null) == "install ok installed" ]] ||
  fail "apt did not install libsdl2-2.0-0 with the game (the program loads it for its sound)"

start_xvfb 1280x1024
# The X server's socket is abstract as well as in /tmp/.X11-unix; the root shares the network namespace,
# so the game reaches it through DISPLAY alone. /dev and /proc are mounted in a mount namespace of its own.
capture=/tmp/zorvane-audio.raw
unshare --mount --fork --kill-child -- bash -c '
  set -e
  root=$1
  shift
  mount --rbind /dev "$root/dev"
  mount -t proc proc "$root/proc"
  exec chroot "$root" setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"' \
  run "$rootfs" env -i DISPLAY="$DISPLAY" LC_ALL=C.UTF-8 HOME=/tmp XDG_DATA_HOME=/tmp/data \
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture" /usr/games/zorvane >"$E2E_TMP/out.log" 2>&1 &
PID=$!
E2E_PIDS+=($PID)
WINDOW=$(wait_for_window Zorvane 60) || fail "the installed game shows no window: $(cat "$E2E_TMP/out.log")"
find_settled_stage || fail "cannot find the stage"

# Level 10 through the level spin box's down arrow (1 wraps round to 10), then Start.
xdotool mousemove $((SX - 1 + 657)) $((SY - 1 + 50)) click 1
xdotool mousemove $((SX - 1 + 596)) $((SY - 1 + 284)) click 1
focus_window "$WINDOW"
# The program mixes 32-bit float mono; a shot is loud, the silence between is zero.
loud_samples() {
  [[ -s "$rootfs$capture" ]] || { echo 0; return; }
  od -An -v -f -w4 "$rootfs$capture" | awk '{ a = $1 < 0 ? -$1 : $1; if (a > 0.1) n++ } END { print n + 0 }'
}
shots_heard() {
  xdotool key --delay 20 0 1 2 3 4 5 6 7 8 9 a b c d e f g h i j k l m n o p q r s t u v w x y z
  (($(loud_samples) > 1000))
}
wait_until 30 shots_heard || fail "no shot's sound from the installed game: $(cat "$E2E_TMP/out.log")"
close_with_escape_and_expect_zero "$PID" "$WINDOW"
echo "clean system test passed"

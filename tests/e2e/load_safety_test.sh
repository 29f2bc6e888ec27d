#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# What the program reads and loads from beside itself, under hostile or unlucky conditions: a library
# planted by another user in a shared sticky folder is refused without running any of its code; FIFOs
# in the files' places never hold the start up; cut-short, foreign or bogus libraries end in the fatal
# error naming the real cause; marking a linked skin leaves the link's target alone; a start through
# the dynamic loader (also by a path relative to the starting folder, through a copy of the loader, a
# link to it under another name, or with --library-path) and a start from a 4,075-byte folder path all
# work in the program's own folder, and a foreign library beside the loader or on the library path is
# never loaded, nor one found on LD_LIBRARY_PATH in place of a library refused beside the program;
# on a 640 x 480 screen the window's top-left corner is on the screen; a stderr whose reader has gone
# does not kill the program.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"

[[ $(id -u) -eq 0 ]] || skip_test "needs root, to plant another user's file and to run as an unprivileged user"
require_tools setfattr:attr getfattr:attr setpriv:util-linux cc:build-essential readelf:binutils
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
chmod 755 "$E2E_TMP"
start_xvfb 640x480

xattrs=yes
touch "$E2E_TMP/xattr-probe"
setfattr -n user.DOSATTRIB -v '"0x6"' "$E2E_TMP/xattr-probe" 2>/dev/null || {
  xattrs=no
  echo "note: no user xattrs on this file system; marks not checked, the test ends skipped"
}
mark_of() { getfattr --only-values -n user.DOSATTRIB "$1" 2>/dev/null || echo "<none>"; }

# Starts a program (the command in "$@"), output to $LOG; sets PID.
start() {
  LOG="$E2E_TMP/run-$RANDOM.log"
  "$@" >"$LOG" 2>&1 &
  PID=$!
  E2E_PIDS+=($PID)
}

# The main window appears within the limit (seconds), at full size; then Esc ends the program with 0.
expect_window_and_close() {
  local what=$1 limit=$2 window
  window=$(wait_for_window Zorvane "$limit") || fail "$what: no window within ${limit}s: $(cat "$LOG")"
  window_geometry "$window"
  [[ "$WIDTH" == 690 ]] || fail "$what: a ${WIDTH}x${HEIGHT} window instead of the main window: $(cat "$LOG")"
  close_with_escape_and_expect_zero "$PID" "$window"
}

# The fatal error's message box appears within the limit; dismissed, the program ends with -1 (255)
# and its message names the cause (and not a missing file, unless that is the cause).
expect_fatal() {
  local what=$1 cause=$2 limit=${3:-20} box
  box=$(wait_for_window Zorvane "$limit") || fail "$what: no message box within ${limit}s: $(cat "$LOG")"
  window_geometry "$box"
  ((WIDTH < 690)) || fail "$what: the main window was shown instead of the fatal error"
  focus_window "$box"
  xdotool key Return
  wait_for_exit "$PID" 20
  [[ "$EXIT_CODE" == 255 ]] || fail "$what: exit code $EXIT_CODE, not -1 (255)"
  local message
  message=$(grep "fatal error:" "$LOG") || fail "$what: no fatal error on stderr: $(cat "$LOG")"
  [[ "$message" == *"$cause"* ]] || fail "$what: the message does not say \"$cause\": $message"
  [[ "$message" != *"No such file"* ]] || fail "$what: the message blames a missing file: $message"
  echo "ok: $what"
}

# A first start in a folder of its own gives a real library and skin to work with; on this small
# screen the window's caption stays on the screen.
program=$(install_program_copy "$1")
start "$program"
window=$(wait_for_window Zorvane 30) || fail "first start shows no window: $(cat "$LOG")"
window_geometry "$window"
((X >= 0 && Y >= 0)) || fail "on a 640x480 screen the window stands at ($X,$Y)"
close_with_escape_and_expect_zero "$PID" "$window"
library="$E2E_TMP/jedata.dll"
skin="$E2E_TMP/skin.she"
cp "$(dirname "$program")/jedata.dll" "$library"
cp "$(dirname "$program")/皮肤.she" "$skin"
echo "ok: a start on a 640x480 screen keeps the window at ($X,$Y)"

# 1. Another user planted a library in a shared folder with the sticky bit; the player cannot replace
#    it. It is refused and its constructor never runs.
shared="$E2E_TMP/shared"
mkdir -m 1777 "$shared"
cp "$1" "$shared/zorvane"
cat >"$E2E_TMP/planted.c" <<EOF
#include <fcntl.h>
#include <unistd.h>
__attribute__((constructor)) static void ran(void) { close(creat("$shared/constructor-ran", 0644)); }
__attribute__((visibility("default"))) int attachSkinEx(const char* a, const char* b) { return 0; }
EOF
cc -shared -fPIC -o "$shared/jedata.dll" "$E2E_TMP/planted.c" || fail "cannot build the planted library"
chown 12345:12345 "$shared/jedata.dll"
chmod 644 "$shared/jedata.dll"
start "${as_nobody[@]}" "$shared/zorvane"
expect_fatal "a planted library in a sticky folder" "belongs to another user (uid 12345)"
[[ ! -e "$shared/constructor-ran" ]] || fail "the planted library's code ran"
[[ $(stat -c %u "$shared/jedata.dll") == 12345 ]] || fail "the planted library was replaced"

# 2. FIFOs in the files' places, in a folder the player cannot write: the skin one is a skin that
#    failed, the library one the fatal error; neither holds the start up for more than 5 s.
fifo_skin="$E2E_TMP/fifo-skin"
mkdir "$fifo_skin"
cp "$1" "$fifo_skin/zorvane"
cp "$library" "$fifo_skin/jedata.dll"
mkfifo "$fifo_skin/皮肤.she"
chmod 555 "$fifo_skin"
start "${as_nobody[@]}" "$fifo_skin/zorvane"
expect_window_and_close "a FIFO in the skin's place" 5
echo "ok: a FIFO in the skin's place"

fifo_library="$E2E_TMP/fifo-library"
mkdir "$fifo_library"
cp "$1" "$fifo_library/zorvane"
mkfifo "$fifo_library/jedata.dll"
chmod 555 "$fifo_library"
start "${as_nobody[@]}" "$fifo_library/zorvane"
expect_fatal "a FIFO in the library's place" "is not a regular file" 5

# 3 and 4. Libraries that cannot be loaded, marked hidden and system in a folder the player cannot
#    write, so they are not replaced: the message names what is wrong with the file beside the program.
# Plants the library read from stdin beside a copy of the program; prints the folder.
plant_library() {
  local dir="$E2E_TMP/bad-$RANDOM"
  mkdir "$dir"
  cp "$program_source" "$dir/zorvane"
  cat >"$dir/jedata.dll"
  setfattr -n user.DOSATTRIB -v '"0x6"' "$dir/jedata.dll" 2>/dev/null || true
  chmod 555 "$dir"
  echo "$dir"
}
bad_library_case() {
  local what=$1 cause=$2 dir
  dir=$(plant_library)
  start "${as_nobody[@]}" "$dir/zorvane"
  expect_fatal "$what" "$cause"
}
program_source=$1
for size in 4096 20000 40000; do
  head -c "$size" "$library" | bad_library_case "a library cut at $size bytes" "is cut short or damaged"
done
# e_machine, at offset 18, made AArch64's (183).
{
  head -c 18 "$library"
  printf '\267\000'
  tail -c +21 "$library"
} | bad_library_case "a library for another machine" "is not a shared library for this machine"
head -c 30000 /dev/urandom | bad_library_case "random bytes" "is not a shared library for this machine"
bad_library_case "an empty file" "is too short to be a shared library" </dev/null

# 5. The skin is a link to a read-only file elsewhere: marking the skin does not change the target.
linked="$E2E_TMP/linked"
elsewhere="$E2E_TMP/elsewhere"
mkdir "$linked" "$elsewhere"
cp "$1" "$linked/zorvane"
cp "$skin" "$elsewhere/skin.she"
setfattr -n user.DOSATTRIB -v '"0x21"' "$elsewhere/skin.she" 2>/dev/null || true
ln -s "$elsewhere/skin.she" "$linked/皮肤.she"
start "$linked/zorvane"
expect_window_and_close "a linked skin" 20
cmp -s "$skin" "$elsewhere/skin.she" || fail "the link's target was changed"
if [[ $xattrs == yes ]]; then
  [[ $(mark_of "$elsewhere/skin.she") == 0x21 ]] || fail "the link's target is marked $(mark_of "$elsewhere/skin.she")"
fi
echo "ok: a linked skin leaves its target alone"

# 6. Started through the dynamic loader from another folder: the files go beside the program, never
#    into the loader's folder.
interpreter=$(readelf -l "$1" | sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p')
[[ -x "$interpreter" ]] || fail "cannot find the program's interpreter"
loader_dir=$(dirname "$(readlink -f "$interpreter")")
[[ ! -e "$loader_dir/jedata.dll" ]] || fail "$loader_dir already holds a jedata.dll"
through_loader=$(install_program_copy "$1")
(cd / && exec "$interpreter" "$through_loader") >"$E2E_TMP/loader.log" 2>&1 &
PID=$!
E2E_PIDS+=($PID)
LOG="$E2E_TMP/loader.log"
expect_window_and_close "a start through the dynamic loader" 30
if [[ -e "$loader_dir/jedata.dll" || -e "$loader_dir/皮肤.she" ]]; then
  rm -f "$loader_dir/jedata.dll" "$loader_dir/皮肤.she"
  fail "a start through the loader wrote into $loader_dir"
fi
cmp -s "$library" "$(dirname "$through_loader")/jedata.dll" || fail "no library beside the program"
echo "ok: a start through the dynamic loader"

# 6b. Through the loader by a path relative to the folder it starts in ("ld.so sub/zorvane"): the
#     program leaves that folder for its own at once, and still finds its own folder afterwards.
relative="$E2E_TMP/relative"
mkdir -p "$relative/sub"
cp "$1" "$relative/sub/zorvane"
(cd "$relative" && exec "$interpreter" sub/zorvane) >"$E2E_TMP/relative.log" 2>&1 &
PID=$!
E2E_PIDS+=($PID)
LOG="$E2E_TMP/relative.log"
expect_window_and_close "a start through the loader by a relative path" 30
cmp -s "$library" "$relative/sub/jedata.dll" || fail "no library beside the program started by a relative path"
echo "ok: a start through the loader by a relative path"

# 6c. The same start with another user's library, writable by all, in sub/ (a sticky folder, so the
#     player cannot replace it) and a library the player may load on LD_LIBRARY_PATH: the one beside
#     the program is refused, and neither one's code runs.
marks="$E2E_TMP/marks"
mkdir -m 1777 "$marks"
build_marking_library() { # output path, name of the mark its constructor leaves
  cat >"$E2E_TMP/marking.c" <<EOF
#include <fcntl.h>
#include <unistd.h>
__attribute__((constructor)) static void ran(void) { close(creat("$marks/$2", 0644)); }
__attribute__((visibility("default"))) int attachSkinEx(const char* a, const char* b) { return 0; }
EOF
  cc -shared -fPIC -o "$1" "$E2E_TMP/marking.c" || fail "cannot build a library that marks its loading"
}
relative_refused="$E2E_TMP/relative-refused"
mkdir -p "$relative_refused" "$E2E_TMP/on-library-path"
mkdir -m 1777 "$relative_refused/sub"
cp "$1" "$relative_refused/sub/zorvane"
build_marking_library "$relative_refused/sub/jedata.dll" refused-ran
chown 12345:12345 "$relative_refused/sub/jedata.dll"
chmod 666 "$relative_refused/sub/jedata.dll"
build_marking_library "$E2E_TMP/on-library-path/jedata.dll" planted-ran
chmod 644 "$E2E_TMP/on-library-path/jedata.dll"
(cd "$relative_refused" && LD_LIBRARY_PATH="$E2E_TMP/on-library-path" exec "${as_nobody[@]}" "$interpreter" sub/zorvane) \
  >"$E2E_TMP/relative-refused.log" 2>&1 &
PID=$!
E2E_PIDS+=($PID)
LOG="$E2E_TMP/relative-refused.log"
expect_fatal "a refused library beside a program started by a relative path" "belongs to another user (uid 12345)"
[[ ! -e "$marks/planted-ran" ]] || fail "the library on LD_LIBRARY_PATH was loaded in place of the refused one"
[[ ! -e "$marks/refused-ran" ]] || fail "the refused library's code ran"

# 6d. A loader that is not at the path the program asks for: a copy of it, a link to it under another
#     name, the loader given --library-path. A foreign library whose code leaves a mark, marked hidden
#     and system, lies in the copy's or the link's folder, or on the library path; the program is started
#     from a fresh folder. It writes and loads its own library beside itself: the foreign library's code
#     never runs, and its folder is left as it was.
foreign_loader_case() { # what, folder of the foreign library, command to start the program through
  local what=$1 folder=$2 mark="foreign-$RANDOM"
  shift 2
  build_marking_library "$folder/jedata.dll" "$mark"
  setfattr -n user.DOSATTRIB -v '"0x6"' "$folder/jedata.dll" 2>/dev/null || true
  local before fresh="$E2E_TMP/fresh-$RANDOM"
  before=$(ls -A "$folder" | sort | md5sum; md5sum "$folder/jedata.dll")
  mkdir "$fresh"
  (cd "$fresh" && exec "$@") >"$E2E_TMP/$mark.log" 2>&1 &
  PID=$!
  E2E_PIDS+=($PID)
  LOG="$E2E_TMP/$mark.log"
  expect_window_and_close "$what" 30
  [[ ! -e "$marks/$mark" ]] || fail "$what: the foreign library's code ran"
  [[ $(ls -A "$folder" | sort | md5sum; md5sum "$folder/jedata.dll") == "$before" ]] ||
    fail "$what: the foreign library's folder changed: $(ls -A "$folder")"
  [[ -z $(ls -A "$fresh") ]] || fail "$what: the starting folder holds $(ls -A "$fresh")"
  echo "ok: $what"
}
loader_copy="$E2E_TMP/loader-copy"
mkdir "$loader_copy"
cp "$interpreter" "$loader_copy/ld.so"
program=$(install_program_copy "$1")
foreign_loader_case "a start through a copy of the loader" "$loader_copy" "$loader_copy/ld.so" "$program"
cmp -s "$library" "$(dirname "$program")/jedata.dll" || fail "a copy of the loader: no library beside the program"
loader_link="$E2E_TMP/loader-link"
mkdir "$loader_link"
ln -s "$interpreter" "$loader_link/start-here"
program=$(install_program_copy "$1")
foreign_loader_case "a start through a link to the loader under another name" "$loader_link" \
  "$loader_link/start-here" "$program"
cmp -s "$library" "$(dirname "$program")/jedata.dll" || fail "a link to the loader: no library beside the program"
library_path="$E2E_TMP/library-path"
mkdir "$library_path"
program=$(install_program_copy "$1")
foreign_loader_case "a start through the loader with --library-path" "$library_path" \
  "$interpreter" --library-path "$library_path" "$program"
cmp -s "$library" "$(dirname "$program")/jedata.dll" || fail "--library-path: no library beside the program"

# 7. A folder path of 4,075 bytes: the library's path (4,086 bytes) fits, and so must its writing.
long="$E2E_TMP/long"
while ((${#long} < 4075 - 202)); do long+="/$(printf 'd%.0s' {1..200})"; done
long+="/$(printf 'e%.0s' $(seq $((4075 - ${#long} - 1))))"
((${#long} == 4075)) || fail "the long path is ${#long} bytes"
mkdir -p "$long"
cp "$1" "$long/zorvane"
start "$long/zorvane"
expect_window_and_close "a 4,075-byte folder path" 30
cmp -s "$library" "$long/jedata.dll" || fail "no library written at the long path"
[[ $(ls -A "$long" | wc -l) == 3 ]] || fail "the long folder holds: $(ls -A "$long")"
echo "ok: a 4,075-byte folder path"

# 8. stderr is a pipe whose reader has gone: the fatal error's line to stderr fails, and the message
#    box still comes. (A FIFO opened for reading and writing, then only the writing end kept.)
gone="$E2E_TMP/gone-reader"
mkfifo "$gone"
exec 7<>"$gone" 8>"$gone"
exec 7<&-
broken=$(plant_library </dev/null)
"${as_nobody[@]}" "$broken/zorvane" >"$E2E_TMP/broken.log" 2>&8 &
PID=$!
E2E_PIDS+=($PID)
exec 8>&-
box=$(wait_for_window Zorvane 20) || {
  wait_for_exit "$PID" 5
  fail "no message box with a broken stderr; exit code $EXIT_CODE"
}
focus_window "$box"
xdotool key Return
wait_for_exit "$PID" 20
[[ "$EXIT_CODE" == 255 ]] || fail "exit code $EXIT_CODE with a broken stderr, not -1 (255)"
echo "ok: a stderr whose reader has gone"

[[ $xattrs == yes ]] || skip_test "no user xattrs on this file system: the marks were not checked (all else passed)"
echo "load safety test passed"

#!/bin/sh
# How the program starts and refuses to, as a player meets it on the command
# line: without data, and without a display, one line on standard error and
# exit 1 (the second at once, not a run nobody can see); with the demo data
# the headless smoke run of the README ends with 0.
#   program_start.sh PROGRAM OUTPUT_DIR DEMO_DIR
set -u
program="$1"
out="$2"
demo="$3"
mkdir -p "$out"
empty="$out/no-data"
rm -rf "$empty"
mkdir -p "$empty"
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# Nothing from the caller's desktop or settings reaches the runs.
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER QUORVANE_DATA QUORVANE_BACKEND
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# 1. No data, headless: the folder looked in and how to give one.
QUORVANE_BACKEND=headless QUORVANE_DATA="$empty" timeout 60 "$program" >"$out/out1" 2>"$out/err1"
rc=$?
[ "$rc" -eq 1 ] || fail "no data: exit $rc, expected 1"
[ "$(wc -l <"$out/err1")" -eq 1 ] || fail "no data: $(wc -l <"$out/err1") lines on stderr, expected 1: $(cat "$out/err1")"
grep -q "No game data in $empty " "$out/err1" || fail "no data: the folder is not named: $(cat "$out/err1")"
grep -q "QUORVANE_DATA" "$out/err1" && grep -q "scripts/play" "$out/err1" ||
  fail "no data: how to give data is not said: $(cat "$out/err1")"

# 2. The window backend without a display: none named, and one that
# cannot be opened.
for display in "" ":999"; do
  DISPLAY="$display" QUORVANE_DATA="$demo" timeout 60 "$program" >"$out/out2" 2>"$out/err2"
  rc=$?
  [ "$rc" -eq 1 ] || fail "no display \"$display\": exit $rc, expected 1 (124: it hung)"
  grep -q "no display to open the window on (DISPLAY \"$display\"" "$out/err2" ||
    fail "no display \"$display\": not said: $(cat "$out/err2")"
done

# 3. The README's smoke run on the demo data.
QUORVANE_BACKEND=headless QUORVANE_QUIT_AFTER=300 QUORVANE_DATA="$demo" timeout 300 "$program" \
  >"$out/out3" 2>"$out/err3"
rc=$?
[ "$rc" -eq 0 ] || fail "smoke run: exit $rc: $(cat "$out/err3")"

[ "$failed" -eq 0 ] && echo "program start ok"
exit "$failed"

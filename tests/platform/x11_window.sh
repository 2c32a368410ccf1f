#!/bin/sh
# Runs the X11 window tests, each in a process and on a virtual X display of
# its own: a window lost to another program is left to SDL until the process
# ends (x11_errors.h), so no test may follow it in the same process. Exit 77
# (skipped) when xvfb-run is not installed.
#   x11_window.sh TEST_PROGRAM
set -u
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run not installed: skipped"; exit 77; }
tests=$("$1" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
[ -n "$tests" ] || { echo "no tests listed by $1"; exit 1; }
status=0
for test in $tests; do
  # SDL never releases what libdbus and the X libraries keep (see
  # window_smoke.sh): leak checking is off for these runs.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" QUORVANE_X11_TESTS=1 \
    xvfb-run -a -s "-screen 0 1024x768x24" "$1" --gtest_brief=1 --gtest_filter="$test" || status=1
done
exit $status

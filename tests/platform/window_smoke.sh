#!/bin/sh
# The SDL build of the program in a real (virtual) X display: it opens its
# window, runs 60 ticks, quits with 0 and leaves a 512x480 PNG of the play
# area.  Exit 77 (skipped) when xvfb-run is not installed.
#   window_smoke.sh PROGRAM OUTPUT_DIR [DATA_DIR]
set -u
program="$1"
out="$2"
# The game's rooms need data: the demo data when given.
if [ $# -ge 3 ]; then export QUORVANE_DATA="$3"; fi
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run not installed: skipped"; exit 77; }
mkdir -p "$out"
shot="$out/window_smoke.png"
rm -f "$shot"

# SDL 2.26 never releases the global state of libdbus and the X libraries it
# loads (by design: it cannot know whether anyone else still uses them), so
# leak checking is off for this one run; our own code is leak-checked by the
# backend tests on SDL's dummy driver and by every headless test.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
SDL_AUDIODRIVER=dummy QUORVANE_BACKEND=sdl QUORVANE_QUIT_AFTER=60 QUORVANE_SCREENSHOT="$shot" \
  xvfb-run -a -s "-screen 0 1024x768x24" "$program"
rc=$?
if [ "$rc" -ne 0 ]; then echo "the program exited with $rc"; exit 1; fi
[ -f "$shot" ] || { echo "no screenshot written at $shot"; exit 1; }

# PNG signature, then the IHDR chunk: width and height as big-endian words.
magic=$(od -An -tx1 -N8 "$shot" | tr -d ' \n')
[ "$magic" = "89504e470d0a1a0a" ] || { echo "not a PNG: $magic"; exit 1; }
size=$(od -An -tu1 -j16 -N8 "$shot" | tr -s ' ' | sed 's/^ //')
set -- $size
width=$(( ($1 << 24) | ($2 << 16) | ($3 << 8) | $4 ))
height=$(( ($5 << 24) | ($6 << 16) | ($7 << 8) | $8 ))
if [ "$width" -ne 512 ] || [ "$height" -ne 480 ]; then
  echo "screenshot is ${width}x${height}, expected 512x480"
  exit 1
fi
echo "window run ok: ${width}x${height} screenshot"

#!/bin/sh
# The program links only what every run uses: SDL (the window), FluidSynth
# (music) and FFmpeg (movies) are opened when first needed, so a headless run
# never loads them and what they pull in. Fails naming any of them found
# among the program's needed libraries.
#   program_links.sh PROGRAM
set -u
command -v readelf >/dev/null 2>&1 || { echo "readelf not installed: skipped"; exit 77; }
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || { echo "no needed libraries read from $1"; exit 1; }
bad=$(echo "$needed" | grep -E '^lib(SDL2|fluidsynth|avcodec|avformat|avutil|swscale|swresample)[.-]')
if [ -n "$bad" ]; then
  echo "the program links libraries it should open when first needed:"
  echo "$bad"
  exit 1
fi
echo "needed: $(echo $needed)"

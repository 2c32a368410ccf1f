#!/bin/sh
# The program links only what every run uses: SDL and Xlib (the window), FluidSynth
# (music), FFmpeg (movies), FreeType and fontconfig (text) are opened when
# first needed, so a headless run never loads them and what they pull in. Fails naming any of them found
# among the libraries the program loads at start, its own libraries' needs
# included (a build may make the project's libraries shared).
#   program_links.sh PROGRAM
set -u
command -v ldd >/dev/null 2>&1 || { echo "ldd not installed: skipped"; exit 77; }
needed=$(ldd "$1" | sed -n 's/^[[:space:]]*\([^[:space:]]*\.so[^[:space:]]*\).*/\1/p')
[ -n "$needed" ] || { echo "no needed libraries read from $1"; exit 1; }
bad=$(echo "$needed" | grep -E '^lib(SDL2|fluidsynth|avcodec|avformat|avutil|swscale|swresample|freetype|fontconfig|X11)[.-]')
if [ -n "$bad" ]; then
  echo "the program links libraries it should open when first needed:"
  echo "$bad"
  exit 1
fi
echo "needed: $(echo $needed)"

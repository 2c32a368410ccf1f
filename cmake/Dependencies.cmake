find_package(PkgConfig REQUIRED)
# Programs built from static project libraries carry zlib and libpng in
# themselves, from the archives their -dev packages install: each shared
# library costs every process start its mapping and relocation, and the
# program starts often (the tests, the benchmarks, the player). Shared
# project libraries link them shared: an archive's code, built for a
# position-independent executable, cannot go into a shared library.
if(NOT QUORVANE_SHARED_LIBS)
  find_library(QUORVANE_ZLIB_ARCHIVE NAMES libz.a)
endif()
find_package(ZLIB REQUIRED)
if(QUORVANE_ZLIB_ARCHIVE)
  set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION "${QUORVANE_ZLIB_ARCHIVE}"
    IMPORTED_LOCATION_RELEASE "${QUORVANE_ZLIB_ARCHIVE}" IMPORTED_LOCATION_DEBUG "${QUORVANE_ZLIB_ARCHIVE}")
endif()
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Xlib, for the window backend's handler of X errors (platform/sdl/x11_errors.h).
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
if(NOT QUORVANE_SHARED_LIBS)
  find_library(QUORVANE_PNG_ARCHIVE NAMES libpng16.a HINTS ${PNG_LIBRARY_DIRS})
  if(QUORVANE_PNG_ARCHIVE)
    set_property(TARGET PkgConfig::PNG PROPERTY INTERFACE_LINK_LIBRARIES "${QUORVANE_PNG_ARCHIVE}" ZLIB::ZLIB m)
  endif()
endif()
if(QUORVANE_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(QUORVANE_BENCH)
  find_package(benchmark REQUIRED)
endif()

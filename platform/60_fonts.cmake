# Text rendering: FreeType and fontconfig behind the platform's Fonts
# interface. Every backend builds its text with it, the headless one
# included. Both libraries are opened with the first text (fonts/font_api.h),
# not linked; the window's label font calls FreeType through the same table.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/fonts/font_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonts/freetype_fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonts/font_lookup.cpp)
# Drawing text paints every placeholder movie frame's plate and every line
# of text a test shows: -O2 even in debug and sanitizer builds, as the mixer,
# and its pixel loop outside the fuzzers' coverage (fuzz/uncovered.txt).
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/fonts/freetype_fonts.cpp
  PROPERTIES COMPILE_OPTIONS "-O2;${QUORVANE_UNCOVERED}")
quorvane_load_when_needed(platform FREETYPE QUORVANE_FREETYPE_SONAMES)
quorvane_load_when_needed(platform FONTCONFIG QUORVANE_FONTCONFIG_SONAMES)

# Reading PNG images back (golden images of the tests); the platform library
# already links libpng for its screenshots.
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/png_reader.cpp)

# Text rendering: FreeType and fontconfig behind the platform's Fonts
# interface, in a library of its own so that nothing else links them. Every
# backend builds its text with it, the headless one included.
quorvane_add_library(platform_fonts
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fonts/freetype_fonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fonts/font_lookup.cpp)
target_link_libraries(platform_fonts PRIVATE PkgConfig::FREETYPE PkgConfig::FONTCONFIG)
target_link_libraries(platform PUBLIC platform_fonts)

# Reading PNG images back (golden images of the tests); the platform library
# already links libpng for its screenshots.
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/png_reader.cpp)

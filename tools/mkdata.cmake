# The file formats of the test-data builder that know nothing of the game
# (archives, WAV, MIDI): tests that need only these, such as the audio tests
# built once more under ThreadSanitizer, link this and not the whole game.
quorvane_add_library(quorvane_mkdata_formats
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mkdata/data_builder.cpp
  DEPS ZLIB::ZLIB)
# The archive writer copies every byte of the data a run writes (the demo
# folder, every test's fixtures): with -O2 even in sanitizer builds it takes
# half the time.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/mkdata/data_builder.cpp PROPERTIES COMPILE_OPTIONS -O2)

# The test-data builder: a library the tests build their fixtures with, and
# the program that writes the demo data folder. Areas add their formats as
# more sources in tools/mkdata/ (list them here).
quorvane_add_library(quorvane_mkdata
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mkdata/demo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mkdata/page_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mkdata/sgm_writer.cpp
  DEPS quorvane_mkdata_formats ZLIB::ZLIB)

# The demo is drawn with the fonts kept with the tests, never the machine's.
target_compile_definitions(quorvane_mkdata PUBLIC
  QUORVANE_PINNED_FONT_DIR="${PROJECT_SOURCE_DIR}/tests/data/fonts")

add_executable(quorvane-mkdata ${CMAKE_CURRENT_LIST_DIR}/mkdata/main.cpp)
quorvane_target_defaults(quorvane-mkdata)
target_link_libraries(quorvane-mkdata PRIVATE quorvane_mkdata)

# The headless harness: the real engine and game on the headless backend,
# driven pass by pass by tests and the scenario runner.
quorvane_add_library(quorvane_harness
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/harness/harness.cpp
  DEPS game_boot game_framework dvelt platform)
# Game text in tests and scenarios is drawn with the fonts kept with the
# tests, so goldens do not depend on the machine's fonts.
target_compile_definitions(quorvane_harness PRIVATE
  QUORVANE_PINNED_FONT_DIR="${PROJECT_SOURCE_DIR}/tests/data/fonts")

# The headless harness: the real engine and game on the headless backend,
# driven pass by pass by tests and the scenario runner.
quorvane_add_library(quorvane_harness
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/harness/harness.cpp
  DEPS game_boot game_framework dvelt platform platform_ffmpeg)

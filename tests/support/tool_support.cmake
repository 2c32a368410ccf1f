# The tools' shared test support: the game on demo data plus fixtures, a
# test room and a browser host, driven and read through the real objects.
quorvane_add_library(quorvane_tool_test_support
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tool_harness.cpp
  DEPS quorvane_test_support quorvane_tool_drive quorvane_harness quorvane_mkdata game_boot game_framework platform GTest::gtest)

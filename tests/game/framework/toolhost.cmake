# The tool-screen host, its screens and history, screen objects, widgets and
# popup panels on the demo data.
quorvane_add_test(game_framework_toolhost_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/toolhost_test.cpp
  DEPS quorvane_script quorvane_harness quorvane_mkdata game_framework platform quorvane_test_support)

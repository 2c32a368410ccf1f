# The browser, its screens and the report buttons on the demo data.
quorvane_add_test(game_hypertext_browser_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/browser_test.cpp
  DEPS quorvane_script quorvane_harness quorvane_mkdata game_framework platform quorvane_test_support)

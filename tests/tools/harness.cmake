# The headless harness driving the real engine and game.
quorvane_add_test(quorvane_harness_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/harness_test.cpp
  DEPS quorvane_harness quorvane_mkdata quorvane_test_support)

# Game cursors, the interface bar, the inventory, its close-up and insets on
# the demo data, with golden hashes of the bar.
quorvane_add_test(game_framework_interface_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/interface_test.cpp
  DEPS quorvane_script quorvane_harness quorvane_mkdata game_framework platform quorvane_test_support)

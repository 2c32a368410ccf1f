# Pages, links and the online call-out on the demo data.
quorvane_add_test(game_hypertext_pages_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pages_test.cpp
  DEPS quorvane_script quorvane_harness quorvane_mkdata game_framework platform quorvane_test_support)

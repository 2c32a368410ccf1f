# The desk telephone, the video call and the office computer on the demo data.
quorvane_add_test(game_hypertext_phone_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/phone_test.cpp
  DEPS quorvane_harness quorvane_mkdata game_framework platform quorvane_test_support)
quorvane_add_test(game_hypertext_pc_screen_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pc_screen_test.cpp
  DEPS quorvane_harness quorvane_mkdata game_framework platform quorvane_test_support)

# The start menu's scene on the demo data, with golden hashes of the screen.
quorvane_add_test(game_framework_demo_scene_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_scene_test.cpp
  DEPS quorvane_harness quorvane_mkdata game_framework platform quorvane_test_support)

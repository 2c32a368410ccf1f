# The game object's start-up, online call-out and exit on the running engine
# (demo data through the headless harness).
quorvane_add_test(game_framework_main_game_engine_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_game_engine_test.cpp
  DEPS quorvane_harness quorvane_mkdata game_framework platform quorvane_test_support)

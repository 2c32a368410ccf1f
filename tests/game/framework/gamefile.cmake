quorvane_add_test(game_framework_gamefile_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_file_test.cpp
  DEPS game_framework platform)

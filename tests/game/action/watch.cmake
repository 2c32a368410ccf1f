# The target watch's rules on its real tables and the seeded generator.
quorvane_add_test(game_action_watch_logic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/watch_logic_test.cpp
  DEPS game_action game_framework platform)

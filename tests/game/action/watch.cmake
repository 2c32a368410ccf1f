# The target watch's rules on its real tables and the seeded generator.
quorvane_add_test(game_action_watch_logic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/watch_logic_test.cpp
  DEPS game_action game_framework platform)
# The target watch's screen, objects and scripts in the headless game.
quorvane_add_test(game_action_target_watch_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/target_watch_test.cpp
  DEPS quorvane_tool_test_support game_action game_boot game_framework platform)

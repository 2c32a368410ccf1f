# The pursuit puzzle's board and rules on the real tables and flag store.
quorvane_add_test(game_action_pursuit_logic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pursuit_logic_test.cpp
  DEPS game_action game_framework platform)
# The pursuit puzzle's host, agents and scripts in the headless game.
quorvane_add_test(game_action_pursuit_puzzle_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pursuit_puzzle_test.cpp
  DEPS quorvane_tool_test_support game_action game_boot game_framework platform)

# The interrogation's rules with a scripted generator.
quorvane_add_test(game_action_ying_logic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ying_logic_test.cpp
  DEPS game_action game_framework platform)

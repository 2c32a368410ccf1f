# The interrogation's rules with a scripted generator.
quorvane_add_test(game_action_ying_logic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ying_logic_test.cpp
  DEPS game_action game_framework platform)
# The interrogation's screen on the demo data through the tool harness.
quorvane_add_test(game_action_ying_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ying_interrogation_test.cpp
  DEPS quorvane_tool_test_support game_action game_boot game_framework platform)

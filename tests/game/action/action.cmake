# The shooting sequences' state and logic, on the real flag store and the
# game's seeded generator.
quorvane_add_test(game_action_logic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/shoot_logic_test.cpp
  DEPS game_action game_framework platform)

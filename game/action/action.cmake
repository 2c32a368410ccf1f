# The shooting sequences: their state and the enemy's logic, kept apart from
# the cell rooms so that a test of the logic links only the framework.
quorvane_add_library(game_action
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/shoot_state.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shoot_logic.cpp
  DEPS game_framework)

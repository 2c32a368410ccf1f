# The shooting sequences: their state and the enemy's logic, the cell engine
# (panel, fight, watch, gun and clock, start and end) and the grid cells.
quorvane_add_library(game_action
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/shoot_state.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shoot_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shoot_panel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gun.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shoot_engine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grid_cell.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grid_95000.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grid_95100.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grid_95200.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grid_95300.cpp
  DEPS game_framework)

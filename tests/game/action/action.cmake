# The shooting sequences' state and logic, on the real flag store and the
# game's seeded generator.
quorvane_add_test(game_action_logic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/shoot_logic_test.cpp
  DEPS game_action game_framework platform)
# The cell engine in headless cells of a small test grid.
quorvane_add_test(game_action_cell_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/shoot_cell_test.cpp
  DEPS game_action quorvane_test_support quorvane_harness quorvane_mkdata game_framework platform)
# The four grids' tables.
quorvane_add_test(game_action_grid_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_data_test.cpp
  DEPS game_action quorvane_mkdata game_framework platform)

# London and Blake's house: the decisions, the tables and the rooms.
quorvane_add_test(game_rooms_house_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/house_logic_test.cpp ${CMAKE_CURRENT_LIST_DIR}/house_rooms_test.cpp
  DEPS game_rooms_field game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# The stake-out site: its tables, the first arrival and the camera chip.
quorvane_add_test(game_rooms_stakeout_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/stakeout_test.cpp
  DEPS game_rooms_field quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)

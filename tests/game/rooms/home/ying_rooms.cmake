# The bullpen (and the interrogation it starts) on the demo data.
quorvane_add_test(game_rooms_bullpen_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bullpen_test.cpp
  DEPS quorvane_tool_test_support game_rooms_home game_action game_boot game_framework platform)
# The interrogation room, its talk by the story flags and the intercom.
quorvane_add_test(game_rooms_interrogation_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/interrogation_room_test.cpp
  DEPS quorvane_tool_test_support game_rooms_home game_action game_boot game_framework platform)

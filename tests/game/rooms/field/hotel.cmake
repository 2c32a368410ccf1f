# The hotel in Heidelberg: the closet's rule, the tables and the rooms.
quorvane_add_test(game_rooms_hotel_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hotel_test.cpp
  DEPS game_rooms_field quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)

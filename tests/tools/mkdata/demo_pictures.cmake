# What a person reads on the demo's placeholder pictures: every room's and
# close-up's labels clear of each other, every button titled.
quorvane_add_test(tools_mkdata_pictures_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_pictures_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/demo_room_pictures_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/demo_pictures_test.cpp
  DEPS quorvane_mkdata game_rooms_field game_rooms_home quorvane_test_support)

# The rooms, booted from the boot's list.
# What rooms of both areas share: the office computers at home and at the
# embassy.
quorvane_add_library(game_rooms_shared
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/rooms/shared/desk_computer.cpp
  DEPS game_framework)
include(${CMAKE_CURRENT_LIST_DIR}/rooms/home/home.cmake)
target_link_libraries(game_boot PUBLIC game_rooms_home)
target_link_libraries(game_rooms_home PUBLIC game_rooms_shared)
include(${CMAKE_CURRENT_LIST_DIR}/rooms/field/field.cmake)
target_link_libraries(game_boot PUBLIC game_rooms_field)
target_link_libraries(game_rooms_field PUBLIC game_rooms_shared)

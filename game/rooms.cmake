# The rooms, booted from the boot's list.
include(${CMAKE_CURRENT_LIST_DIR}/rooms/home/home.cmake)
target_link_libraries(game_boot PUBLIC game_rooms_home)
include(${CMAKE_CURRENT_LIST_DIR}/rooms/field/field.cmake)
target_link_libraries(game_boot PUBLIC game_rooms_field)

# The content above the framework and the one call that boots it.
include(${CMAKE_CURRENT_LIST_DIR}/rooms/home/home.cmake)
quorvane_add_library(game_areas
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/areas.cpp
  DEPS game_rooms_home game_framework)
if(TARGET quorvane)
  target_link_libraries(quorvane PRIVATE game_areas)
endif()

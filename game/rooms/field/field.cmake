# The field rooms: the embassy, the van, Birdsong's pad and the apartment.
quorvane_add_library(game_rooms_field
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/apartment_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/birdsong_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/embassy_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/embassy_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/embassy_talks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/field_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/field_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/house_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/house_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/london_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/van_rooms.cpp
  DEPS game_framework)

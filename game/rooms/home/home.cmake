# The home-front rooms: start menu, game over, the opening, the world map,
# outside the house, and the van's screen that starts the pursuit puzzle.
quorvane_add_library(game_rooms_home
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/home_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_buttons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rm1270.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rm60000.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rm60500.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rm1000.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world_map_data.cpp
    ${CMAKE_CURRENT_LIST_DIR}/map_buttons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/map_travel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rm7000.cpp
    ${CMAKE_CURRENT_LIST_DIR}/house_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rm41500.cpp
    ${CMAKE_CURRENT_LIST_DIR}/office_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bullpen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/razer_place.cpp
    ${CMAKE_CURRENT_LIST_DIR}/interrogation_room.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reze_office.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rurova_place.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dev_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/briefing_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/training_rooms.cpp
  DEPS game_framework game_action)

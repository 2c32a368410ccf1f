# The field rooms: the embassy, the van, Birdsong's pad, the apartment, the house and
# London, Max's office, the alley and Kneecap's.
quorvane_add_library(game_rooms_field
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/alley_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/alley_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/confrontation_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/confrontation_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dacha_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dacha_room.cpp
    ${CMAKE_CURRENT_LIST_DIR}/apartment_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/birdsong_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/embassy_files.cpp
    ${CMAKE_CURRENT_LIST_DIR}/embassy_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/embassy_office.cpp
    ${CMAKE_CURRENT_LIST_DIR}/embassy_office_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/embassy_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/embassy_talks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/field_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/field_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/heli_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/heli_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hotel_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hotel_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/house_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/house_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kneecap_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/late_scenes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/london_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/office_talks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/onyx_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/red_square.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stakeout_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ringing_room.cpp
    ${CMAKE_CURRENT_LIST_DIR}/suite_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/suite_rooms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/van_rooms.cpp
  DEPS game_framework game_action)

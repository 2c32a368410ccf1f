# The rooms' demo pictures and buttons, drawn from the rooms' tables.
target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/rooms_demo.cpp)
target_link_libraries(quorvane_mkdata PUBLIC game_rooms_home game_rooms_field platform)

# The rooms' scenario commands: game over, clicks by name, the movies played,
# the rooms' words and the save switch.
quorvane_scenario_area(registerRoomScenario ${CMAKE_CURRENT_LIST_DIR}/script/room_scenarios.cpp)
target_link_libraries(quorvane_script PUBLIC game_rooms_home game_rooms_field)

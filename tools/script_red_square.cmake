# The late field rooms' autosaves and Red Square's word.
quorvane_scenario_area(registerRedSquareScenario ${CMAKE_CURRENT_LIST_DIR}/script/red_square_scenario.cpp)
target_link_libraries(quorvane_script PUBLIC game_rooms_field)

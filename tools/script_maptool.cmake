# The map and photo tools' scenario words (clues, the pointer).
quorvane_scenario_area(registerMapPhotoScenario ${CMAKE_CURRENT_LIST_DIR}/script/map_photo_scenario.cpp)
target_link_libraries(quorvane_script PUBLIC game_tools)

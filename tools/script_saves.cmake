# Builder saves that name a room, answered to the next file dialog.
quorvane_scenario_area(registerSaveScenario ${CMAKE_CURRENT_LIST_DIR}/script/save_scenario.cpp)
target_link_libraries(quorvane_script PRIVATE quorvane_mkdata)

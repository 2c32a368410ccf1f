# The target watch's words and the runner's `until frame`.
quorvane_scenario_area(registerWatchScenario ${CMAKE_CURRENT_LIST_DIR}/script/watch_scenario.cpp)
target_link_libraries(quorvane_script PUBLIC game_action)

# The interrogation's words for the runner's `word` and `expect word`.
quorvane_scenario_area(registerYingScenario ${CMAKE_CURRENT_LIST_DIR}/script/ying_scenario.cpp)
target_link_libraries(quorvane_script PUBLIC game_action)

# The shooting sequences' words in the scenario runner.
quorvane_scenario_area(registerShootScenario ${CMAKE_CURRENT_LIST_DIR}/script/shoot_scenario.cpp)
target_link_libraries(quorvane_script PRIVATE game_action)

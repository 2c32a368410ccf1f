# The runner's settings and the programs the game started.
quorvane_scenario_area(registerOfficeScenario ${CMAKE_CURRENT_LIST_DIR}/script/office_scenario.cpp)

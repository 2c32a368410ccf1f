# The suite's and the dacha's words.
quorvane_scenario_area(registerFinaleScenario ${CMAKE_CURRENT_LIST_DIR}/script/finale_scenario.cpp)

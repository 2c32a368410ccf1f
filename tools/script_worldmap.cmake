# The world map's scenario commands (named words, features, controls).
quorvane_scenario_area(registerMapScenario ${CMAKE_CURRENT_LIST_DIR}/script/map_scenario.cpp)

# The trajectory tool's scenario expectation (the line at a zoom level).
quorvane_scenario_area(registerKatScenario ${CMAKE_CURRENT_LIST_DIR}/script/kat_scenario.cpp)

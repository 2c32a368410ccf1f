# The random-input soak: monkey TICKS SEED.
quorvane_scenario_area(registerMonkeyScenario ${CMAKE_CURRENT_LIST_DIR}/script/monkey_scenario.cpp)

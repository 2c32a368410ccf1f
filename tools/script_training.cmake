# The training rooms' words.
quorvane_scenario_area(registerTrainingScenario ${CMAKE_CURRENT_LIST_DIR}/script/training_scenario.cpp)

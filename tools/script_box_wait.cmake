# A box left up a while: answer after MS.
quorvane_scenario_area(registerBoxWaitScenario ${CMAKE_CURRENT_LIST_DIR}/script/box_wait_scenario.cpp)

# A box or the window left a while: answer after MS, focus away MS.
quorvane_scenario_area(registerBoxWaitScenario ${CMAKE_CURRENT_LIST_DIR}/script/box_wait_scenario.cpp)

# The telephone keypad's and the office computer's scenario commands.
quorvane_scenario_area(registerPhoneScenario ${CMAKE_CURRENT_LIST_DIR}/script/phone_scenario.cpp)

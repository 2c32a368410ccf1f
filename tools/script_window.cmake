# The window manager's requests: closing the window.
quorvane_scenario_area(registerWindowScenario ${CMAKE_CURRENT_LIST_DIR}/script/window_scenario.cpp)

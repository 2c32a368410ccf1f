# The views test room and the cursor, text and sprite expectations.
quorvane_scenario_area(registerViewsScenario ${CMAKE_CURRENT_LIST_DIR}/script/view_rooms.cpp)

# The page test room, the test tool screen of "PUZZMAPTOOL" links and the
# page commands and expectations.
quorvane_scenario_area(registerPageScenario ${CMAKE_CURRENT_LIST_DIR}/script/page_scenario.cpp)

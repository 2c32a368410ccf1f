# The mail page in the scenario runner.
quorvane_scenario_area(registerMailPageScenario ${CMAKE_CURRENT_LIST_DIR}/script/mail_page_scenario.cpp)

# Saved games and mail in the scenario runner.
quorvane_scenario_area(registerMailScenario ${CMAKE_CURRENT_LIST_DIR}/script/mail_scenario.cpp)
target_link_libraries(quorvane_script PRIVATE quorvane_mkdata)

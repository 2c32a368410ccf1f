# Report forms in the scenario runner: picking entries, sending, the answers
# and the game-over reason.
quorvane_scenario_area(registerReportScenario ${CMAKE_CURRENT_LIST_DIR}/script/report_scenario.cpp)

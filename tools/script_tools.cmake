# The tools' scenario commands (open a tool, hover, settle) and expectations
# (program words, sounds started, game over).
quorvane_scenario_area(registerToolScenario ${CMAKE_CURRENT_LIST_DIR}/script/tool_scenario.cpp)
target_link_libraries(quorvane_script PUBLIC quorvane_tool_drive)

# The tool-host scenarios' test room, host, screens and expectations, part of
# the scenario runner.
quorvane_scenario_area(registerToolHostScenario ${CMAKE_CURRENT_LIST_DIR}/script/toolhost_rooms.cpp)

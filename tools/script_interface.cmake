# The interface scenarios' test room and expectations, part of the scenario runner.
quorvane_scenario_area(registerInterfaceScenario ${CMAKE_CURRENT_LIST_DIR}/script/interface_rooms.cpp)

# The interface scenarios' test room and expectations, part of the scenario runner.
target_sources(quorvane_script PRIVATE ${CMAKE_CURRENT_LIST_DIR}/script/interface_rooms.cpp)

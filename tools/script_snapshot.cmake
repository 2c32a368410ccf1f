# The game's state remembered by name and compared after a restore.
quorvane_scenario_area(registerSnapshotScenario ${CMAKE_CURRENT_LIST_DIR}/script/snapshot_scenario.cpp)

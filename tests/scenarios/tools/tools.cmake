# The tools on the demo data through the scenario runner.
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

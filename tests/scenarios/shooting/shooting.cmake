# The shooting runs on the demo data, one scenario per way a run ends.
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

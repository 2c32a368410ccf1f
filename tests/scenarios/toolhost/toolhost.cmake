# Tool-host scenarios: a test room opens a host with test screens on the demo data.
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

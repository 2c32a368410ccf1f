# The Red Square target watch from its opening to each ending, on the demo data.
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

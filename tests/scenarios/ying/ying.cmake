# The bullpen and the interrogation of Ying on the demo data.
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

# The pursuit puzzle from the van's screen to each ending, on the demo data.
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

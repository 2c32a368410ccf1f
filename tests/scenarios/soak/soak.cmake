# The bounded random-input soak on the demo data (scripts/soak runs a long one).
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

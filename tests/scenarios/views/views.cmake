# Views scenarios: the demo data's test room picture and props.
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

# Interface scenarios: the demo data's bar, inventory and inset pictures.
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

# Sound scenarios: the demo data's test sound and song.
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

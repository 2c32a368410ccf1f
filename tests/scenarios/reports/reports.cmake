# Report forms on the demo data: the chapter report judged, the third miss.
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

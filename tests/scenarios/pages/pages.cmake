# Page scenarios: the demo pages in the page test room's host.
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

# The start menu, the game-over room and the opening on the demo data.
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

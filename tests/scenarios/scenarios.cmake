# Scenarios that bring their own data (or need none).
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR})

# Conversation scenarios: the demo data's conversation room picture, choice
# view and texts, and the rawvideo movie 90950.
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

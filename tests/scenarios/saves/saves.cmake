# Saved games through the system dialog, on the demo data: restored (the
# restored mails announce themselves with the new-mail sound), and named by
# typing in the saved-game chooser.
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

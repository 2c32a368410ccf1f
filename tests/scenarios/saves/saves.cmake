# Saved games restored through the system dialog, on the demo data (the
# restored mails announce themselves with the new-mail sound).
quorvane_add_scenarios(${CMAKE_CURRENT_LIST_DIR} DEMO)

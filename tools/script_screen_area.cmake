# A play-area rectangle kept by name and compared later (the same after a restore).
quorvane_scenario_area(registerScreenAreaScenario ${CMAKE_CURRENT_LIST_DIR}/script/screen_area_scenario.cpp)

# The pursuit puzzle's words for the runner's `word` and `expect word`.
quorvane_scenario_area(registerPursuitScenario ${CMAKE_CURRENT_LIST_DIR}/script/pursuit_scenario.cpp)
target_link_libraries(quorvane_script PUBLIC game_action)

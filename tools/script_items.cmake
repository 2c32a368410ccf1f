# The runner's hand: an item taken into the player's hand.
quorvane_scenario_area(registerItemScenario ${CMAKE_CURRENT_LIST_DIR}/script/item_scenario.cpp)
# The room's drawn views by name.
quorvane_scenario_area(registerCastScenario ${CMAKE_CURRENT_LIST_DIR}/script/cast_scenario.cpp)

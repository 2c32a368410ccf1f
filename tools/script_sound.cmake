# The sound test room and the sound and music expectations.
quorvane_scenario_area(registerSoundScenario ${CMAKE_CURRENT_LIST_DIR}/script/sound_rooms.cpp)

# The sound test room and the sound and music expectations.
target_sources(quorvane_script PRIVATE ${CMAKE_CURRENT_LIST_DIR}/script/sound_rooms.cpp)

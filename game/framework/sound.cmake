# The game's sound objects over the engine's digital sound and MIDI music.
target_sources(game_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sound_objects.cpp ${CMAKE_CURRENT_LIST_DIR}/sound_log.cpp)
target_link_libraries(game_framework PUBLIC dvelt_sound)

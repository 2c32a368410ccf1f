# The room kit (tables, step scripts, room ambience) and the steps that
# rooms, pages, tools and action sequences share: the sound that goes on
# when it cannot play, and the one-step game over.
target_sources(game_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/room_kit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/step_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kit_conversation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room_music.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_over.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movie_log.cpp
)
# The office computers' shared scripts (the catalogue, the other game).
target_sources(game_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/desk_computer.cpp)
# The scripts a closing tool screen hands the helicopter's story on with.
target_sources(game_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/heli_handover.cpp)
# The sound played once by an object nobody keeps.
target_sources(game_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/one_shot_sound.cpp)

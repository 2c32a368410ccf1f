# Start-up and story state: the game's own Game (settings files, online
# start, system dialog), the flag store with the progress counter and plot
# clock, the key filter, the random generator, rooms by name and the hooks
# through which the framework reaches the areas built on top of it.
target_sources(game_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/flags.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_game.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ovelink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room_registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/standin_rooms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer.cpp
)

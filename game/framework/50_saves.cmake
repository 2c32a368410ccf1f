# The saved-game file as a record: layout and checks over plain bytes, with
# nothing of the engine, so the reader is fuzzed on its own.
quorvane_add_library(game_save_record
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/save_record.cpp)
# Saving and restoring, the rooms a save may name and the quit room, and
# the story words saves keep for the areas built later.
target_sources(game_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/room_factory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_game.cpp
  ${CMAKE_CURRENT_LIST_DIR}/story_state.cpp)
target_link_libraries(game_framework PUBLIC game_save_record)

# The in-game computer: its program words (saved with the game). Built into
# the framework library: saves write and restore the words.
target_sources(game_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pc_tools.cpp)

# The framework's file object, over the engine's file access.
target_sources(game_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/game_file.cpp)

# The story check after a solved puzzle and its reminder. Built into the
# framework library, below the tools that call it.
target_sources(game_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/urgent_meeting.cpp)

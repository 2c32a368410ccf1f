# The report form typed over the current screen. Built into the framework
# library with the pages, whose typewriter and choice tags it serves.
target_sources(game_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/email_send.cpp)

# Mail items, the inbox and the archive. Built into the framework library:
# the game's tick announces new mail, the plot clock sends it and saved
# games write and rebuild both lists.
target_sources(game_framework PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mail.cpp)

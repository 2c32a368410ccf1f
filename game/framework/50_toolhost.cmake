# The tool-screen host's screens and history, the screen objects, the puzzle
# widgets and popup panels (the host itself is listed with the object core).
target_sources(game_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tool_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup.cpp
)

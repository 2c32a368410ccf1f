# The Red Square target watch: its data and rules, the screen, its objects
# and its scripts.
target_sources(game_action PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/watch_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/target_watch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/target_watch_scripts.cpp)

# The Red Square target watch: its data and rules.
target_sources(game_action PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/watch_state.cpp)

# The pursuit puzzle: its board and rules.
target_sources(game_action PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pursuit_board.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pursuit_state.cpp)

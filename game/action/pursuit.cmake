# The pursuit puzzle: its board and rules, the host, the maps and the agents.
target_sources(game_action PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pursuit_board.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pursuit_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pursuit_puzzle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pursuit_agents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pursuit_agent_scripts.cpp)

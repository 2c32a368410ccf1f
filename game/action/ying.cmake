# The interrogation of Ying: its rules and its screen.
target_sources(game_action PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ying_pulse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ying_interrogation.cpp)

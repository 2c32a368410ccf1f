# The recordings' tables and identification, the mark strip and slider, and
# the map tool's answer record.
quorvane_add_test(game_tools_sound_sources_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sound_sources_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_strip_test.cpp
  DEPS quorvane_tool_test_support game_tools game_boot game_framework platform)

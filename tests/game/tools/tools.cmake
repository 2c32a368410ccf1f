# The shared tool-test support itself: every screen the factory builds opens,
# runs and closes in the browser host.
quorvane_add_test(game_tools_harness_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tool_harness_test.cpp
  DEPS quorvane_tool_test_support game_boot game_framework platform)

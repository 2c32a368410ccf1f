# The flag store with its progress counter and plot clock.
quorvane_add_test(game_framework_story_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../startup_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flags_test.cpp
  DEPS game_boot game_framework platform)

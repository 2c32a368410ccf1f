# Input dispatch through the engine entries, and the key filter.
quorvane_add_test(game_framework_input_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../startup_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/input_test.cpp
  DEPS game_boot game_framework platform)

# The object core: lists, deferred deletion, the game object's tick, room
# changes and the engine entries.
quorvane_add_test(game_framework_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/core_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lifetime_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_test.cpp
  DEPS game_boot game_framework platform)

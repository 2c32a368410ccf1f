# Features, hotspots, cycles and motions on the object core.
quorvane_add_test(game_framework_views_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../core_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views_test.cpp
  DEPS game_boot game_framework platform)

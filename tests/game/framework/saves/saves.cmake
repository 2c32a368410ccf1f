# Saved games, the rooms a save may name and the quit room, on the headless
# game with the builder's .sgm files.
quorvane_add_test(game_framework_save_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../startup_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/save_game_test.cpp
  DEPS game_boot game_framework quorvane_mkdata platform)

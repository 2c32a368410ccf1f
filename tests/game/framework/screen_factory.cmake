# The screen factory's tables over a registry of fake constructors.
quorvane_add_test(game_framework_screen_factory_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/screen_factory_test.cpp
  DEPS game_framework platform)

# The movie object on the headless game.
quorvane_add_test(game_framework_movie_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/movie_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/movie_object_test.cpp
  DEPS game_framework quorvane_harness quorvane_mkdata platform quorvane_test_support)

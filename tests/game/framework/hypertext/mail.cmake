# Mail items, the inbox and the archive on the headless game.
quorvane_add_test(game_hypertext_mail_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/game/framework/movie/movie_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mail_test.cpp
  DEPS game_framework quorvane_harness quorvane_mkdata platform quorvane_test_support)
# The story check after a solved puzzle and its reminder.
quorvane_add_test(game_hypertext_urgent_meeting_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/urgent_meeting_test.cpp
  DEPS game_framework quorvane_harness quorvane_mkdata platform quorvane_test_support)

# Objects and lists, deferred deletion, scripts and timers, on the booted
# game.
quorvane_add_test(game_framework_objects_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../core_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../startup_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lifetime_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/script_timer_test.cpp
  DEPS game_boot game_framework platform)
# The file object and the random generator need no game: they link the
# objects library alone, which keeps it free of the rest of the framework.
quorvane_add_test(game_objects_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/random_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_file_test.cpp
  DEPS game_objects platform)

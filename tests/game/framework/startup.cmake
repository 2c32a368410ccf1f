# Start-up and story state: settings files, the flag store with its progress
# counter and plot clock, rooms by name, the random generator, scripts and
# timers, input dispatch and the key filter.
quorvane_add_test(game_framework_startup_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/startup_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flags_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/input_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_game_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/random_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/room_registry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/script_timer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_files_test.cpp
  DEPS game_boot game_framework platform)

# The field rooms' decisions (exhaustive tables) and their room tables.
quorvane_add_test(game_rooms_field_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/field_logic_test.cpp ${CMAKE_CURRENT_LIST_DIR}/field_rooms_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/embassy_test.cpp ${CMAKE_CURRENT_LIST_DIR}/room_rows_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/saved_rooms_test.cpp
  DEPS game_rooms_field game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# Max's office, the stick-or-carrot talk, the alley, Kneecap's and Raduz's embassy office.
quorvane_add_test(game_rooms_alley_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/alley_test.cpp ${CMAKE_CURRENT_LIST_DIR}/embassy_office_test.cpp
  DEPS game_rooms_field game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# The assassination suite.
quorvane_add_test(game_rooms_suite_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/suite_test.cpp
  DEPS game_rooms_field game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# The final confrontation.
quorvane_add_test(game_rooms_confrontation_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/confrontation_test.cpp
  DEPS game_rooms_field game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# The dacha.
quorvane_add_test(game_rooms_dacha_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dacha_test.cpp
  DEPS game_rooms_field game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# The Onyx scenes at Lubyanka.
quorvane_add_test(game_rooms_onyx_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/onyx_test.cpp
  DEPS game_rooms_field game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# The helicopter, the late scenes' autosave and the refinery's talk.
quorvane_add_test(game_rooms_heli_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/heli_test.cpp
  DEPS game_rooms_field game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# Timers that end the game, raced against the room scripts that run beside them.
quorvane_add_test(game_rooms_ending_race_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ending_race_test.cpp
  DEPS game_rooms_field game_rooms_home game_action quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# Every timed wait of the rooms' scripts against its scene's unit.
quorvane_add_test(game_rooms_timed_waits_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/timed_waits_test.cpp
  DEPS game_rooms_field game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# The helicopter's blow-up raced from the countdown's end.
quorvane_add_test(game_rooms_heli_ending_race_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/heli_ending_race_test.cpp
  DEPS game_rooms_field game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# Decisions that commit the game to an ending, raced against the room's clicks.
quorvane_add_test(game_rooms_ending_decisions_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ending_decisions_test.cpp
  DEPS game_rooms_field game_rooms_home game_action quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)

# The home-front rooms' tables (destinations, movie ranges), the menu
# buttons' press rule and the opening's cursor on the demo data.
quorvane_add_test(game_rooms_home_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/home_rooms_test.cpp
  DEPS game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# Outside the house: the Zone around the street sequences, and the house.
quorvane_add_test(game_rooms_outside_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/outside_test.cpp
  DEPS game_rooms_home game_action quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# The van's screen that starts the pursuit puzzle, and its outcome.
quorvane_add_test(game_rooms_rm41500_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/rm41500_test.cpp
  DEPS quorvane_tool_test_support game_rooms_home game_action game_boot game_framework platform)
# Raduz's Langley office: the computer, the desk, the other game's start.
quorvane_add_test(game_rooms_office_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/office_test.cpp
  DEPS game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# Razer's place: the wait for Razer, the answering machine, the visit after
# the Zone.
quorvane_add_test(game_rooms_razer_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/razer_test.cpp
  DEPS game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# Reze's office and Rurova's place: close-ups, the folder's sound, the phones.
quorvane_add_test(game_rooms_contact_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/contact_rooms_test.cpp
  DEPS game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# The developer rooms: the story points, the connectors, the travel menu.
quorvane_add_test(game_rooms_dev_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dev_rooms_test.cpp
  DEPS game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# The Director's office and the training rooms.
quorvane_add_test(game_rooms_briefings_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/briefings_test.cpp
  DEPS game_rooms_home quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# The home front's endings raced from their decisions: the pursuit's
# outcomes, the van's wrong item, Ying's breakdown.
quorvane_add_test(game_rooms_home_ending_race_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/home_ending_race_test.cpp
  DEPS quorvane_tool_test_support game_rooms_home game_action game_boot game_framework platform)

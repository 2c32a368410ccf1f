# The room kit, step scripts, room ambience, the sound step and the one-step
# game over on the demo data.
quorvane_add_test(game_framework_roomkit_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/room_kit_test.cpp
  DEPS quorvane_harness quorvane_mkdata quorvane_test_support game_framework platform)
# Rooms by name and their stand-ins on the booted game.
quorvane_add_test(game_framework_room_registry_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../startup_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/room_registry_test.cpp
  DEPS game_boot game_framework platform)

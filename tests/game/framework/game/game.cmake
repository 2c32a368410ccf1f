# The game object's tick and room changes, its start-up, settings files and
# online call-out.
quorvane_add_test(game_framework_game_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../core_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../startup_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_game_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_files_test.cpp
  DEPS game_boot game_framework platform)
# The game object's start-up, online call-out and exit on the running engine
# (demo data through the headless harness).
quorvane_add_test(game_framework_main_game_engine_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_game_engine_test.cpp
  DEPS quorvane_harness quorvane_mkdata game_framework platform quorvane_test_support)
# The start menu's scene on the demo data, with golden hashes of the screen.
quorvane_add_test(game_framework_demo_scene_tests GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_scene_test.cpp
  DEPS quorvane_harness quorvane_mkdata game_framework platform quorvane_test_support)

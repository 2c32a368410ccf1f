# The game's sound objects over the engine's sound on recorded resources.
quorvane_add_test(game_framework_sound_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/dvelt/res_fixture.cpp
    ${PROJECT_SOURCE_DIR}/tests/dvelt/sound_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_objects_test.cpp
  DEPS game_framework dvelt_sound dvelt_res quorvane_mkdata platform)

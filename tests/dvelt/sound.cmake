quorvane_add_test(dvelt_sound_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/res_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_digital_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_queue_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_music_test.cpp
  DEPS dvelt_sound dvelt_res quorvane_mkdata_formats platform)

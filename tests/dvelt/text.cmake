quorvane_add_test(dvelt_text_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/text_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
  DEPS dvelt_gfx platform quorvane_mkdata quorvane_test_support)
target_compile_definitions(dvelt_text_tests PRIVATE QUORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

quorvane_add_test(dvelt_cursor_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/cursor_test.cpp
  DEPS quorvane_script quorvane_harness quorvane_mkdata quorvane_test_support)

quorvane_add_test(dvelt_base_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/apperror_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/memory_clock_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/advlist_test.cpp
  DEPS dvelt_base platform)

quorvane_add_test(dvelt_shell_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/shell_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell_loop_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell_sysdlg_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell_box_hold_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell_away_test.cpp
  DEPS dvelt platform)

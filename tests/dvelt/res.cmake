quorvane_add_test(dvelt_res_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/res_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/winio_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dcmp_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/res_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resfiles_test.cpp
  DEPS dvelt_res quorvane_mkdata platform)

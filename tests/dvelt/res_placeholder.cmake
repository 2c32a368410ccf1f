# Demo data: placeholders for resources the data does not hold, from the
# resource module's hook and each format's own stand-in.
quorvane_add_test(dvelt_res_placeholder_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/res_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/res_placeholder_test.cpp
  DEPS dvelt_gfx dvelt_sound dvelt_res dvelt_movie quorvane_mkdata quorvane_test_support platform)

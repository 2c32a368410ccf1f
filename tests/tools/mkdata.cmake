quorvane_add_test(tools_mkdata_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_builder_test.cpp
  DEPS quorvane_mkdata quorvane_test_support)

# The scenario runner's reporting and its script reading.
quorvane_add_test(quorvane_script_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/script_test.cpp
  DEPS quorvane_script quorvane_mkdata quorvane_test_support)

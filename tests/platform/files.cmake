quorvane_add_test(platform_files_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/files_test.cpp
  DEPS platform)

quorvane_add_test(platform_headless_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/headless_test.cpp
  DEPS platform)

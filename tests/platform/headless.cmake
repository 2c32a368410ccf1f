quorvane_add_test(platform_headless_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/headless_test.cpp
  DEPS platform)
target_compile_definitions(platform_headless_tests PRIVATE
  QUORVANE_NO_FONTS_CONF="${PROJECT_SOURCE_DIR}/tests/data/no-fonts.conf")

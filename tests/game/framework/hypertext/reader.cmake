# The page language reader over its recording sink: no engine, no framework.
quorvane_add_test(game_page_reader_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/page_reader_test.cpp
  DEPS game_page_reader)

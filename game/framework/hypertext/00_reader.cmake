# The page language reader and its recording sink. It needs nothing of the
# engine or the framework: everything a page makes goes through its sink.
quorvane_add_library(game_page_reader
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/page_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recording_sink.cpp)

# The movie part of the test-data builder: uncompressed AVI files.
if(TARGET quorvane_mkdata)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/avi_writer.cpp)
endif()

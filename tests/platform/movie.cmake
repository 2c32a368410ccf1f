# The FFmpeg movie source on AVI files the test-data builder writes, and the
# in-memory fake the engine's movie tests use.
if(TARGET quorvane_mkdata)
  set(_movie_mkdata quorvane_mkdata)
  set(_movie_writer)
else()
  set(_movie_mkdata)
  set(_movie_writer ${PROJECT_SOURCE_DIR}/tools/mkdata/avi_writer.cpp)
endif()
quorvane_add_test(platform_movie_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/movie_source_test.cpp
    ${_movie_writer}
  DEPS platform_ffmpeg platform ${_movie_mkdata})

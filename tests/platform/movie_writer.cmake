# Movies written through FFmpeg for test data, read back through our source.
quorvane_add_test(platform_movie_writer_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/movie_writer_test.cpp
  DEPS platform_ffmpeg platform quorvane_mkdata)

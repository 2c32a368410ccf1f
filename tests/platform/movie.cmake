# The FFmpeg movie source on AVI files the test-data builder writes, and the
# in-memory fake the engine's movie tests use.
quorvane_add_test(platform_movie_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/movie_source_test.cpp
  DEPS platform_ffmpeg platform quorvane_mkdata)

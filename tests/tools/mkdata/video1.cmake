# Video-1 movies the builder writes directly (the sound tool's recordings and
# the opening's film among them), read back through the platform's FFmpeg movie source.
quorvane_add_test(tools_mkdata_video1_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/video1_test.cpp ${CMAKE_CURRENT_LIST_DIR}/recordings_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/opening_film_test.cpp
  DEPS quorvane_mkdata platform_ffmpeg platform quorvane_test_support)

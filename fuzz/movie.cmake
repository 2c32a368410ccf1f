# libFuzzer target for the movie layer: damaged AVI files through the movie
# control layer and the FFmpeg movie source on the headless backend.
#   movie_fuzz -max_total_time=15
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(movie_fuzz ${CMAKE_CURRENT_LIST_DIR}/movie_fuzz.cpp)
  quorvane_target_defaults(movie_fuzz)
  target_compile_options(movie_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(movie_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(movie_fuzz PRIVATE dvelt_movie dvelt_gfx dvelt_res dvelt_base platform_ffmpeg platform)
endif()

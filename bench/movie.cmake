add_executable(movie_bench ${CMAKE_CURRENT_LIST_DIR}/movie_bench.cpp)
quorvane_target_defaults(movie_bench)
target_link_libraries(movie_bench PRIVATE dvelt_movie dvelt_gfx platform_ffmpeg platform quorvane_video1 benchmark::benchmark)

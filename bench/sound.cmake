add_executable(sound_bench ${CMAKE_CURRENT_LIST_DIR}/sound_bench.cpp)
quorvane_target_defaults(sound_bench)
target_link_libraries(sound_bench PRIVATE platform benchmark::benchmark)

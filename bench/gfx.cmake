add_executable(gfx_bench ${CMAKE_CURRENT_LIST_DIR}/gfx_bench.cpp)
quorvane_target_defaults(gfx_bench)
target_link_libraries(gfx_bench PRIVATE dvelt_gfx dvelt_res platform benchmark::benchmark)

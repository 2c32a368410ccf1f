add_executable(res_bench ${CMAKE_CURRENT_LIST_DIR}/res_bench.cpp)
quorvane_target_defaults(res_bench)
target_link_libraries(res_bench PRIVATE dvelt_gfx dvelt_res quorvane_mkdata platform benchmark::benchmark)

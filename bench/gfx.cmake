add_executable(gfx_bench ${CMAKE_CURRENT_LIST_DIR}/gfx_bench.cpp)
quorvane_target_defaults(gfx_bench)
# platform_sdl for SDL's keyed blit, the yardstick of the engine's.
target_link_libraries(gfx_bench PRIVATE dvelt_gfx dvelt_res quorvane_mkdata platform platform_sdl benchmark::benchmark)

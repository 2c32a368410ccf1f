# SDL's keyed blit as a yardstick for the engine's blitter benchmark.
target_sources(platform_sdl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sdl/sdl_blit_baseline.cpp)

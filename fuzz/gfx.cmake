# libFuzzer target for the picture, animation-set and message-text readers.
#   gfx_formats_fuzz -max_total_time=15
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(gfx_formats_fuzz ${CMAKE_CURRENT_LIST_DIR}/gfx_formats_fuzz.cpp)
  quorvane_target_defaults(gfx_formats_fuzz)
  target_compile_options(gfx_formats_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(gfx_formats_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(gfx_formats_fuzz PRIVATE dvelt_gfx dvelt_res platform)
endif()

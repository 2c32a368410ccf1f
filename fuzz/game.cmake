# libFuzzer target for the small files the game reads at start-up, the line
# reader and the game-path mapping.
#   game_files_fuzz -max_total_time=15
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(game_files_fuzz ${CMAKE_CURRENT_LIST_DIR}/game_files_fuzz.cpp)
  quorvane_target_defaults(game_files_fuzz)
  target_compile_options(game_files_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(game_files_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(game_files_fuzz PRIVATE game_framework dvelt_res platform)
endif()

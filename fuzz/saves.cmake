# libFuzzer target for the saved-game reader, and the restore of what it
# accepts into a booted game.
#   save_record_fuzz -max_total_time=15
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(save_record_fuzz ${CMAKE_CURRENT_LIST_DIR}/save_record_fuzz.cpp)
  quorvane_target_defaults(save_record_fuzz)
  target_compile_options(save_record_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(save_record_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(save_record_fuzz PRIVATE game_boot game_framework game_save_record platform)
endif()

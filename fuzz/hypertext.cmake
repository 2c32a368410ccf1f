# libFuzzer target for the page language reader, over a recording sink and
# as the game reads a page.
#   page_reader_fuzz -max_total_time=15
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(page_reader_fuzz ${CMAKE_CURRENT_LIST_DIR}/page_reader_fuzz.cpp)
  quorvane_target_defaults(page_reader_fuzz)
  target_compile_options(page_reader_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(page_reader_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(page_reader_fuzz PRIVATE game_boot game_framework game_page_reader dvelt_res platform)
endif()

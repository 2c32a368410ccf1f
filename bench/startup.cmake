# The program's start-up against `true`; it starts the program itself.
if(TARGET quorvane)
  add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
  quorvane_target_defaults(startup_bench)
  target_link_libraries(startup_bench PRIVATE game_boot platform quorvane_mkdata benchmark::benchmark)
  target_compile_definitions(startup_bench PRIVATE QUORVANE_PROGRAM="$<TARGET_FILE:quorvane>")
  add_dependencies(startup_bench quorvane)
endif()

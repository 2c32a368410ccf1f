# libFuzzer targets for the resource set-up files and archive entries.
#   res_setup_fuzz -max_total_time=15
#   res_archive_fuzz -max_total_time=15 -detect_leaks=0
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  foreach(_fuzz res_setup_fuzz res_archive_fuzz)
    add_executable(${_fuzz} ${CMAKE_CURRENT_LIST_DIR}/${_fuzz}.cpp)
    quorvane_target_defaults(${_fuzz})
    target_compile_options(${_fuzz} PRIVATE -fsanitize=fuzzer)
    target_link_options(${_fuzz} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${_fuzz} PRIVATE dvelt_res platform)
  endforeach()
endif()

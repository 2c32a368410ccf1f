# libFuzzer targets for the resource set-up files and the resources read
# from archives, local copies and loose files.
#   res_setup_fuzz -max_total_time=15
#   res_archive_fuzz -max_total_time=15
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  foreach(_fuzz res_setup_fuzz res_archive_fuzz)
    add_executable(${_fuzz} ${CMAKE_CURRENT_LIST_DIR}/${_fuzz}.cpp)
    quorvane_target_defaults(${_fuzz})
    target_compile_options(${_fuzz} PRIVATE -fsanitize=fuzzer)
    target_link_options(${_fuzz} PRIVATE -fsanitize=fuzzer)
  endforeach()
  target_link_libraries(res_setup_fuzz PRIVATE dvelt_res platform)
  # The graphics readers decode views, pictures and texts as they load.
  target_link_libraries(res_archive_fuzz PRIVATE dvelt_gfx dvelt_res platform)
endif()

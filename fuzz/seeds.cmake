# The seed corpus of the fuzzers: small valid inputs written by the test-data
# builder into corpus/<fuzzer>/ (fuzzers without seeds start from nothing),
# and the inputs that once broke a fuzzer's own check (finds/<fuzzer>/), so
# every run meets them again.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(fuzz_seeds ${CMAKE_CURRENT_LIST_DIR}/fuzz_seeds.cpp)
  quorvane_target_defaults(fuzz_seeds)
  target_link_libraries(fuzz_seeds PRIVATE quorvane_mkdata game_save_record)
  set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/corpus/.written)
  file(GLOB_RECURSE _finds CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/finds/*)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND fuzz_seeds ${CMAKE_CURRENT_BINARY_DIR}/corpus
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_LIST_DIR}/finds ${CMAKE_CURRENT_BINARY_DIR}/corpus
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS fuzz_seeds ${_finds}
    COMMENT "Writing the fuzzers' seed corpus")
  add_custom_target(fuzz_corpus DEPENDS ${_stamp})
endif()

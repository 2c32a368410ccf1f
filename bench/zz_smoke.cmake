# Every benchmark binary of this folder also runs once in the test suite, as
# a smoke test named bench_smoke.<binary>: one iteration of each benchmark
# (--benchmark_min_time=0), so a benchmark that crashes, trips the sanitizers
# or no longer builds fails the suite. Benchmarks that would take long even
# so look at QUORVANE_BENCH_SMOKE=1 and pick a smaller problem. Figures from
# these runs mean nothing: they are debug and sanitizer builds.
function(quorvane_add_bench_smoke)
  get_property(_targets DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _targets)
    get_target_property(_type ${_t} TYPE)
    if(NOT _type STREQUAL "EXECUTABLE")
      continue()
    endif()
    add_test(NAME bench_smoke.${_t} COMMAND ${_t} --benchmark_min_time=0)
    set_tests_properties(bench_smoke.${_t} PROPERTIES
      ENVIRONMENT "QUORVANE_BENCH_SMOKE=1;QUORVANE_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output"
      TIMEOUT 120
      LABELS bench_smoke)
  endforeach()
endfunction()
# After every fragment, including ones that add their targets late.
cmake_language(DEFER CALL quorvane_add_bench_smoke)

# Reads that fail fatally, in a binary whose fatal exit unwinds (as the
# fuzzers' does): what each read took must be given back.
quorvane_add_test(dvelt_fatal_unwind_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/res_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fatal_unwind_test.cpp
  DEPS dvelt_gfx dvelt_res quorvane_mkdata platform)

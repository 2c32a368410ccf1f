# What tests share: golden images (hash files and PNGs, the update switch,
# the actual images of a mismatch), the folder tests write into and a demo
# data folder per test process.
quorvane_add_library(quorvane_test_support
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/golden.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_output.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_data.cpp
  DEPS platform quorvane_mkdata GTest::gtest)

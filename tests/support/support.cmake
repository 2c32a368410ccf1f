# What tests share: golden images (hash files and PNGs, the update switch,
# the actual images of a mismatch) and the folder tests write into.
quorvane_add_library(quorvane_test_support
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/golden.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_output.cpp
  DEPS platform GTest::gtest)

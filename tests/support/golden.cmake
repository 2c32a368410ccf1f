# What tests share: golden images (hash files and PNGs, the update switch,
# the actual images of a mismatch).
quorvane_add_library(quorvane_test_support
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/golden.cpp
  DEPS platform GTest::gtest)

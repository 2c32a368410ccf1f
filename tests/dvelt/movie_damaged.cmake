quorvane_add_test(dvelt_movie_damaged_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/movie_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/movie_damaged_test.cpp
  DEPS dvelt_movie dvelt_gfx platform_ffmpeg platform quorvane_mkdata quorvane_test_support)

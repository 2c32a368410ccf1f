quorvane_add_test(dvelt_movie_screen_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/movie_screen_test.cpp
  DEPS dvelt_movie)

# The movie player and the movie control layer. The pictures come from the
# platform's movie sources (FFmpeg in the real backends), the sound goes to
# the mixer, the frames straight onto the display.
set(_movie_sources
  ${CMAKE_CURRENT_LIST_DIR}/moviescreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moviesound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movieplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sfxmovie.cpp)
quorvane_add_library(dvelt_movie
  SOURCES ${_movie_sources}
  DEPS dvelt_gfx dvelt_base platform
  HOT)

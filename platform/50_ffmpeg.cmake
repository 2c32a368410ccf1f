# Movies through FFmpeg. Only this library links FFmpeg; the engine sees the
# MovieSources interface. The in-memory fake for tests lives in `platform`.
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/fake_movies.cpp)

quorvane_add_library(platform_ffmpeg
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ffmpeg/avi_rate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ffmpeg/ffmpeg_movie.cpp
  DEPS platform PkgConfig::FFMPEG
  HOT)

# The real backend plays movies through it.
if(TARGET platform_sdl)
  target_link_libraries(platform_sdl PUBLIC platform_ffmpeg)
endif()

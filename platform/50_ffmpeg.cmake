# Movies through FFmpeg. Only this library calls FFmpeg; the engine sees the
# MovieSources interface. The in-memory fake for tests lives in `platform`.
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/fake_movies.cpp)
# The placeholder movies paint every frame a test plays: -O2 like the
# decoders, and outside the fuzzers' coverage (no fuzzer plays them).
set(_hot -O2 ${QUORVANE_UNCOVERED})
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/fake_movies.cpp PROPERTIES COMPILE_OPTIONS "${_hot}")

quorvane_add_library(platform_ffmpeg
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ffmpeg/avi_rate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ffmpeg/ffmpeg_movie.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ffmpeg/ffmpeg_api.cpp
  DEPS platform
  HOT)
# FFmpeg is opened with the first movie (ffmpeg_api.h), not linked.
quorvane_load_when_needed(platform_ffmpeg FFMPEG QUORVANE_FFMPEG_SONAMES)

# The real backend plays movies through it.
if(TARGET platform_sdl)
  target_link_libraries(platform_sdl PUBLIC platform_ffmpeg)
endif()

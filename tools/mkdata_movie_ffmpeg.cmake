# Test and demo movies written through the platform's FFmpeg writer.
if(TARGET quorvane_mkdata)
  target_sources(quorvane_mkdata PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/mkdata/movie_files.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mkdata/conversation_demo.cpp)
  target_link_libraries(quorvane_mkdata PUBLIC platform_ffmpeg)
endif()

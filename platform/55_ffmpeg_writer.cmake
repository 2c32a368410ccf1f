# Writing AVI movies through FFmpeg (test data and the demo). Part of the
# FFmpeg library so that nothing else links FFmpeg.
target_sources(platform_ffmpeg PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ffmpeg/ffmpeg_writer.cpp)

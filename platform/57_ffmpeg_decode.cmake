# The plain decode-only pass over a movie (the movie benchmark's baseline).
# Part of the FFmpeg library so that nothing else links FFmpeg.
target_sources(platform_ffmpeg PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ffmpeg/ffmpeg_decode.cpp)

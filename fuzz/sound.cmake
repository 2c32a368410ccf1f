# libFuzzer target for the sound readers: WAV resources, streamed WAV files,
# "skipbuf.ini", and standard MIDI files as the sequencer reads songs.
#   sound_formats_fuzz -max_total_time=15
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(sound_formats_fuzz ${CMAKE_CURRENT_LIST_DIR}/sound_formats_fuzz.cpp)
  quorvane_target_defaults(sound_formats_fuzz)
  target_compile_options(sound_formats_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(sound_formats_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(sound_formats_fuzz PRIVATE dvelt_sound platform)
endif()

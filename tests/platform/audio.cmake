quorvane_add_test(platform_audio_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/audio_mixer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio_midi_test.cpp
  DEPS platform quorvane_mkdata_formats)

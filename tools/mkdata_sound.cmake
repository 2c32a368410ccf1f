# WAV and MIDI writers of the test-data builder: game-free formats, so they
# go with the archive writer (tools/mkdata.cmake).
target_sources(quorvane_mkdata_formats PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mkdata/wav_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mkdata/midi_writer.cpp)

# WAV and MIDI writers of the test-data builder. The builder library itself is
# described by another fragment; add to it once the folder has been read
# (and stand it up alone if it is not there yet).
set(QUORVANE_MKDATA_SOUND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/mkdata/wav_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mkdata/midi_writer.cpp)
function(quorvane_mkdata_add_sound)
  if(TARGET quorvane_mkdata)
    target_sources(quorvane_mkdata PRIVATE ${QUORVANE_MKDATA_SOUND_SOURCES})
  else()
    quorvane_add_library(quorvane_mkdata SOURCES ${QUORVANE_MKDATA_SOUND_SOURCES})
  endif()
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_sound)

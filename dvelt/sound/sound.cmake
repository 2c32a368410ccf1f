# Digital sound and MIDI music over the platform's mixer and sequencer.
quorvane_add_library(dvelt_sound
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/winsndh.cpp
    ${CMAKE_CURRENT_LIST_DIR}/winsndh_queue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/winmush.cpp
  DEPS dvelt_res dvelt_base platform)

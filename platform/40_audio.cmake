# Sound: our mixer and MIDI sequencer (plain C++) and the headless sound card
# live in the platform library; the SDL output and the FluidSynth synthesiser
# go into platform_sdl, the only library that calls them.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/audio/audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio/mixer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio/midi_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio/sequencer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless/headless_audio.cpp
)
# The mixer and the sequencer fill every sound slice of every tick, in tests
# too: -O2 even in debug and sanitizer builds (as the blitters and decoders),
# so long headless runs stay quick. The mixer's per-sample loops are left out
# of the fuzzers' coverage (fuzz/uncovered.txt), whose call on every
# comparison made them most of a movie-heavy test's time.
set(_hot -O2 ${QUORVANE_UNCOVERED})
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/audio/mixer.cpp ${CMAKE_CURRENT_LIST_DIR}/audio/sequencer.cpp
  PROPERTIES COMPILE_OPTIONS "${_hot}")
find_package(Threads REQUIRED)
target_link_libraries(platform PUBLIC Threads::Threads)

# platform_sdl is described by another fragment, which may come after this
# one: add to it once the whole folder has been read.
set(QUORVANE_AUDIO_SDL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sdl/sdl_audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl/fluid_synth.cpp)
function(quorvane_audio_add_sdl)
  if(TARGET platform_sdl)
    # FluidSynth is opened with the first music (fluid_api.h).
    target_sources(platform_sdl PRIVATE ${QUORVANE_AUDIO_SDL_SOURCES} ${CMAKE_CURRENT_LIST_DIR}/sdl/fluid_api.cpp)
    quorvane_load_when_needed(platform_sdl FLUIDSYNTH QUORVANE_FLUIDSYNTH_SONAMES)
  endif()
endfunction()
cmake_language(DEFER CALL quorvane_audio_add_sdl)

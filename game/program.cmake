# The program itself. It needs the game's boot, which arrives with the
# framework; until then there is nothing to run.
if(EXISTS ${PROJECT_SOURCE_DIR}/game/framework/game/boot.h)
  add_executable(quorvane ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  quorvane_target_defaults(quorvane)
  target_link_libraries(quorvane PRIVATE game_boot platform_sdl platform)
  # The program carries the C++ runtime in itself: libstdc++ and libgcc_s
  # were two of the few libraries every start maps and relocates. A library
  # opened later that needs them (FFmpeg's and FluidSynth's codecs) loads its
  # own shared copy; nothing C++ crosses between the two, as those libraries
  # speak C. Shared project libraries would each hold the shared runtime, and
  # the sanitizers bring their own, so those builds link it shared.
  # Where the runtime's archives are missing the program links it shared.
  if(NOT QUORVANE_SHARED_LIBS AND NOT QUORVANE_SANITIZE AND NOT QUORVANE_TSAN)
    check_linker_flag(CXX "-static-libstdc++;-static-libgcc" QUORVANE_HAVE_STATIC_RUNTIME)
    if(QUORVANE_HAVE_STATIC_RUNTIME)
      target_link_options(quorvane PRIVATE -static-libstdc++ -static-libgcc)
    endif()
  endif()
  # lld otherwise spreads the start-up code of every source (its static
  # objects' set-up, .text.startup) through the whole of the code, and each
  # of the forty-odd pieces costs the start a page fault of its own; kept
  # together they take one or two. GNU ld does this unasked.
  if(QUORVANE_HAVE_LLD)
    target_link_options(quorvane PRIVATE -Wl,-z,keep-text-section-prefix)
  endif()
endif()

quorvane_add_test(platform_sdl_audio_tests OWN_PCH
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio_sdl_test.cpp
  DEPS platform_sdl platform quorvane_mkdata PkgConfig::SDL2)

# The saved-game chooser of the SDL backend: its layout and behaviour as
# tables, and the chooser itself on SDL's dummy video driver.
quorvane_add_test(platform_chooser_tests OWN_PCH
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/file_chooser_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_chooser_sdl_test.cpp
  DEPS platform_sdl platform PkgConfig::SDL2)

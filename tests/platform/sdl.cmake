# The SDL backend: its tables and arithmetic, and the backend itself on SDL's
# dummy video driver (no display needed). The tests drive SDL themselves, so
# they link it; the backend opens the same library.
quorvane_add_test(platform_sdl_tests OWN_PCH
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sdl_tables_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl_backend_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message_box_test.cpp
  DEPS platform_sdl platform PkgConfig::SDL2)
target_compile_definitions(platform_sdl_tests PRIVATE
  QUORVANE_NO_FONTS_CONF="${PROJECT_SOURCE_DIR}/tests/data/no-fonts.conf")

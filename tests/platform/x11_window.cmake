# The window backend on a real X server: another client destroys its window
# (x11_window.sh runs the binary under xvfb-run; skipped without it). The
# test talks to the server itself, so it links Xlib; the backend opens it.
add_executable(platform_x11_tests ${CMAKE_CURRENT_LIST_DIR}/x11_window_test.cpp)
quorvane_target_defaults(platform_x11_tests)
target_link_libraries(platform_x11_tests PRIVATE platform_sdl platform PkgConfig::SDL2 PkgConfig::X11
  GTest::gtest GTest::gtest_main)
add_test(NAME platform.x11_window
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/x11_window.sh $<TARGET_FILE:platform_x11_tests>)
set_tests_properties(platform.x11_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

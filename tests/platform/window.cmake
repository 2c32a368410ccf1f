# The program in a real window under a virtual X display (skipped without
# xvfb-run). Only once the program itself can be built.
if(TARGET quorvane)
  add_test(NAME platform.window_smoke
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/window_smoke.sh $<TARGET_FILE:quorvane>
            ${CMAKE_BINARY_DIR}/test-output/window_smoke ${CMAKE_BINARY_DIR}/test-output/demo)
  set_tests_properties(platform.window_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
    FIXTURES_REQUIRED demo_data)
endif()

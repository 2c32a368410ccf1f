# The program's start as a player meets it: without data, without a display,
# and the README's smoke run on the demo data.
if(TARGET quorvane)
  add_test(NAME platform.program_start
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/program_start.sh $<TARGET_FILE:quorvane>
            ${CMAKE_BINARY_DIR}/test-output/program_start ${CMAKE_BINARY_DIR}/test-output/demo)
  set_tests_properties(platform.program_start PROPERTIES TIMEOUT 400 FIXTURES_REQUIRED demo_data)
endif()

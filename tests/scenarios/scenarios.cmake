# Every scenario script runs through quorvane-script as one CTest test.
file(GLOB _scenarios CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.qvs")
list(SORT _scenarios)
foreach(_scenario IN LISTS _scenarios)
  get_filename_component(_name "${_scenario}" NAME_WE)
  add_test(NAME scenario.${_name} COMMAND quorvane-script "${_scenario}")
  set_tests_properties(scenario.${_name} PROPERTIES
    ENVIRONMENT "QUORVANE_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
endforeach()

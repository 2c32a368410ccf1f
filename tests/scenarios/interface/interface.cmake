# Interface scenarios play on the demo data, written once by the builder
# before they run (the runner takes QUORVANE_DATA from the environment).
set(_iface_demo "${CMAKE_BINARY_DIR}/test-output/demo-interface")
add_test(NAME scenario.interface_demo_data COMMAND quorvane-mkdata demo "${_iface_demo}")
set_tests_properties(scenario.interface_demo_data PROPERTIES FIXTURES_SETUP interface_demo)
file(GLOB _iface_scenarios CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.qvs")
list(SORT _iface_scenarios)
foreach(_scenario IN LISTS _iface_scenarios)
  get_filename_component(_name "${_scenario}" NAME_WE)
  add_test(NAME scenario.${_name} COMMAND quorvane-script "${_scenario}")
  set_tests_properties(scenario.${_name} PROPERTIES
    FIXTURES_REQUIRED interface_demo
    ENVIRONMENT "QUORVANE_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output;QUORVANE_DATA=${_iface_demo}")
endforeach()

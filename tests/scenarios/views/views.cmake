# Views scenarios play on the demo data, written once by the builder before
# they run (the runner takes QUORVANE_DATA from the environment).
set(_views_demo "${CMAKE_BINARY_DIR}/test-output/demo-views")
add_test(NAME scenario.views_demo_data COMMAND quorvane-mkdata demo "${_views_demo}")
set_tests_properties(scenario.views_demo_data PROPERTIES FIXTURES_SETUP views_demo)
file(GLOB _views_scenarios CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.qvs")
list(SORT _views_scenarios)
foreach(_scenario IN LISTS _views_scenarios)
  get_filename_component(_name "${_scenario}" NAME_WE)
  add_test(NAME scenario.${_name} COMMAND quorvane-script "${_scenario}")
  set_tests_properties(scenario.${_name} PROPERTIES
    FIXTURES_REQUIRED views_demo
    ENVIRONMENT "QUORVANE_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output;QUORVANE_DATA=${_views_demo}")
endforeach()

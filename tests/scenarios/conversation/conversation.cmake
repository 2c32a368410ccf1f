# Conversation scenarios play on the demo data (its conversation room
# picture, choice view and texts, and the rawvideo movie 90950), written once
# by the builder before they run.
set(_talk_demo "${CMAKE_BINARY_DIR}/test-output/demo-conversation")
add_test(NAME scenario.conversation_demo_data COMMAND quorvane-mkdata demo "${_talk_demo}")
set_tests_properties(scenario.conversation_demo_data PROPERTIES FIXTURES_SETUP conversation_demo)
file(GLOB _talk_scenarios CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.qvs")
list(SORT _talk_scenarios)
foreach(_scenario IN LISTS _talk_scenarios)
  get_filename_component(_name "${_scenario}" NAME_WE)
  add_test(NAME scenario.${_name} COMMAND quorvane-script "${_scenario}")
  set_tests_properties(scenario.${_name} PROPERTIES
    FIXTURES_REQUIRED conversation_demo
    ENVIRONMENT "QUORVANE_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output;QUORVANE_DATA=${_talk_demo}")
endforeach()

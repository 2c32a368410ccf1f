# What the program links (no window, music or movie library at start-up).
if(TARGET quorvane)
  add_test(NAME platform.program_links
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/program_links.sh $<TARGET_FILE:quorvane>)
  set_tests_properties(platform.program_links PROPERTIES SKIP_RETURN_CODE 77)
endif()

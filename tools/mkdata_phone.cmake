# The demo data's keypad, computer and video-call content.
function(quorvane_mkdata_add_phone_demo)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/phone_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_phone_demo)

# The demo data's hypertext pages.
function(quorvane_mkdata_add_page_demo)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/page_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_page_demo)

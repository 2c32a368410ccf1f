# The demo data's browser pictures and pages.
function(quorvane_mkdata_add_browser_demo)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/browser_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_browser_demo)

# The demo data's report forms.
function(quorvane_mkdata_add_report_demo)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/report_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_report_demo)

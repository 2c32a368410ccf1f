# The Langley office's demo views, sounds and pages.
function(quorvane_mkdata_add_office)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/office_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_office)

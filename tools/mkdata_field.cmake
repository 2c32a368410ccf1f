# The field rooms' demo views, sounds, recordings and page.
function(quorvane_mkdata_add_field)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/field_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_field)

# The views test room's demo data (picture and animated prop).
function(quorvane_mkdata_add_views)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/views_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_views)

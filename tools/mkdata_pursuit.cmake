# The pursuit puzzle's demo data.
function(quorvane_mkdata_add_pursuit)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/pursuit_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_pursuit)

# The shooting sequences' shared views and test gunmen.
function(quorvane_mkdata_add_shoot)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/shoot_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_shoot)

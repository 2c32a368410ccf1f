# The interrogation of Ying's, the bullpen's and the interrogation room's demo data.
function(quorvane_mkdata_add_ying)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/ying_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_ying)

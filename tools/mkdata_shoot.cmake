# The shooting sequences' shared views and test gunmen.
function(quorvane_mkdata_add_shoot)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/shoot_demo.cpp)
  target_link_libraries(quorvane_mkdata PUBLIC game_action)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_shoot)

# The world map's demo pictures.
function(quorvane_mkdata_add_worldmap)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/world_map_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_worldmap)

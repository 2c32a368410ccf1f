# The map tool's and the photo tool's part of the demo.
function(quorvane_mkdata_add_map_photo_demo)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/map_demo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mkdata/photo_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_map_photo_demo)

# The target watch's demo views and page; the late field scenes' lines.
function(quorvane_mkdata_add_watch)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/watch_demo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mkdata/scene_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_watch)

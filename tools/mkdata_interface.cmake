# The interface's part of the demo data (bar, item and cursor pictures, the
# bar's sounds, a room for the interface scenarios), added to the builder
# library once every fragment of this folder has been read.
set(QUORVANE_MKDATA_INTERFACE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/mkdata/interface_demo.cpp)
function(quorvane_mkdata_add_interface)
  target_sources(quorvane_mkdata PRIVATE ${QUORVANE_MKDATA_INTERFACE_SOURCES})
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_interface)

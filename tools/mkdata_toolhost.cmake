# The tool-screen host's part of the demo data (a host picture and the test
# screens' view), added to the builder library once every fragment of this
# folder has been read.
set(QUORVANE_MKDATA_TOOLHOST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/mkdata/toolhost_demo.cpp)
function(quorvane_mkdata_add_toolhost)
  target_sources(quorvane_mkdata PRIVATE ${QUORVANE_MKDATA_TOOLHOST_SOURCES})
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_toolhost)

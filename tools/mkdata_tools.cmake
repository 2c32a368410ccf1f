# The tools' data: views from a size table and each tool's part of the demo.
function(quorvane_mkdata_add_tools_demo)
  target_sources(quorvane_mkdata PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/mkdata/tool_views.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mkdata/cipher_demo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mkdata/image_demo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mkdata/sound_tool_demo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mkdata/kat_demo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mkdata/match_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_tools_demo)

# The application shell: the program entry, the window procedure and the
# message loop over every engine module.
quorvane_add_library(dvelt
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dirvelt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/appwndproc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/appsysdlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/appvolume.cpp
  DEPS dvelt_res dvelt_gfx dvelt_sound dvelt_movie dvelt_base platform)

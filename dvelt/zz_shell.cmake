# The application shell. It runs after every other engine fragment so it can
# see which engine libraries exist; an area not built yet is replaced by its
# stand-in file, which drops out once the area's library defines the same
# functions.
set(_shell_sources
  ${CMAKE_CURRENT_LIST_DIR}/appmodules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dirvelt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/appwndproc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/appsysdlg.cpp)
set(_shell_deps)
foreach(_area res gfx sound movie)
  if(TARGET dvelt_${_area})
    list(APPEND _shell_deps dvelt_${_area})
  else()
    list(APPEND _shell_sources ${CMAKE_CURRENT_LIST_DIR}/standin_${_area}.cpp)
  endif()
endforeach()
quorvane_add_library(dvelt SOURCES ${_shell_sources} DEPS ${_shell_deps} dvelt_base platform)

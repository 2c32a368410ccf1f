# Files, the resource stream reader and the resource archives over several
# discs with their caches.
quorvane_add_library(dvelt_res
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/winio.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zuncomp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/advdcmp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resfiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/advres.cpp
  DEPS dvelt_base platform ZLIB::ZLIB
  HOT)

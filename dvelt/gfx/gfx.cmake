# Pictures, animations, message texts, the screen and its ports, blitters,
# planes, sprites and the compositor. Blitters and decoders are hot.
quorvane_add_library(dvelt_gfx
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gfxsource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gfxreaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tgapic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/advmsg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dirscrn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/winport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/advbits.cpp
    ${CMAKE_CURRENT_LIST_DIR}/advbits_keyed.cpp
    ${CMAKE_CURRENT_LIST_DIR}/adveff.cpp
    ${CMAKE_CURRENT_LIST_DIR}/advback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/advsprt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/advsprt_compose.cpp
  DEPS dvelt_res dvelt_base platform
  HOT)

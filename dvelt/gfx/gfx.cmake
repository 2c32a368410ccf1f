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
# Every blit starts by clipping: four maxima and minima of signed values,
# which the straight-line vectoriser packs into SSE2 vectors. SSE2 has no
# signed minimum or maximum of 32-bit lanes, so each becomes compares and
# masks, one long chain before the first pixel (2-3 ns of a small sprite's
# 30 ns keyed blit); plain compares and moves are shorter. The loops here
# are still vectorised.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/advbits.cpp PROPERTIES COMPILE_OPTIONS
  "$<$<CXX_COMPILER_ID:Clang>:-fno-slp-vectorize>;$<$<CXX_COMPILER_ID:GNU>:-fno-tree-slp-vectorize>")

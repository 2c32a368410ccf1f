# The stake-out site: the rooms' pictures, the chip and close-ups, sounds.
target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/stakeout_demo.cpp)

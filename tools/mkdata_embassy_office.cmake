# Raduz's embassy office: the desk's things, the folder, sounds, lines and pages.
target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/embassy_office_demo.cpp)

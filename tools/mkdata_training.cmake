# The Director's office and the training rooms in the demo data.
target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/training_demo.cpp)

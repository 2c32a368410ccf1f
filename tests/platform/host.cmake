# Host services of the platform library: environment settings, memory cap,
# process start, PNG writing and the libraries opened when first needed.
quorvane_add_test(platform_host_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/host_services_test.cpp ${CMAKE_CURRENT_LIST_DIR}/loaded_library_test.cpp
  DEPS platform PkgConfig::PNG)

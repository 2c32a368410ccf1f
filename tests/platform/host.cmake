# Host services of the platform library: environment settings, memory cap,
# process start and PNG writing.
quorvane_add_test(platform_host_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/host_services_test.cpp
  DEPS platform PkgConfig::PNG)

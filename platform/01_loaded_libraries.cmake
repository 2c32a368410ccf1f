# Libraries the program opens when it first needs them (loaded_library.h):
# a target is compiled against the pkg-config package but does not link it,
# and DEFINE names the package's libraries by soname, as a list of C strings
# for the loader. Targets that call such a library directly (tests that drive
# SDL themselves) still link the package as usual.
function(quorvane_load_when_needed target pkg define)
  target_include_directories(${target} SYSTEM PUBLIC
    $<TARGET_PROPERTY:PkgConfig::${pkg},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_options(${target} PUBLIC $<TARGET_PROPERTY:PkgConfig::${pkg},INTERFACE_COMPILE_OPTIONS>)
  set(_names "")
  foreach(_lib IN LISTS ${pkg}_LINK_LIBRARIES)
    # libavcodec.so -> libavcodec.so.59.37.100: the soname is the name up to
    # the major version, libavcodec.so.59.
    file(REAL_PATH "${_lib}" _real)
    get_filename_component(_file "${_real}" NAME)
    if(_file MATCHES "^(.*\\.so\\.[0-9]+)")
      set(_file "${CMAKE_MATCH_1}")
    endif()
    list(APPEND _names "\"${_file}\"")
  endforeach()
  list(JOIN _names "," _joined)
  target_compile_definitions(${target} PRIVATE "${define}=${_joined}")
endfunction()

target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/loaded_library.cpp)
target_link_libraries(platform PUBLIC ${CMAKE_DL_LIBS})

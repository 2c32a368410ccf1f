# Each area of a folder describes its own targets in a small *.cmake fragment
# beside its sources, so areas can grow without touching one shared list.
macro(quorvane_include_fragments dir)
  file(GLOB _frags CONFIGURE_DEPENDS "${dir}/*.cmake")
  list(SORT _frags)
  foreach(_f IN LISTS _frags)
    include("${_f}")
  endforeach()
endmacro()

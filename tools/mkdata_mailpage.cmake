# The demo data's mail page pictures, voices, call texts and mail pages.
function(quorvane_mkdata_add_mail_page_demo)
  target_sources(quorvane_mkdata PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mkdata/mail_page_demo.cpp)
endfunction()
cmake_language(DEFER CALL quorvane_mkdata_add_mail_page_demo)

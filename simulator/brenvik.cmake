# Brenvik.exe: the dialog program, a 32-bit Windows executable (mingw build
# only).  Its code is an object library, so that the test build in
# tests/brenvik links exactly the same objects with a probe added; an object
# library also keeps the global application object, which nothing refers to
# by name, in every program built from it.
if(WIN32 AND TARGET tables AND TARGET simulator_controls)
  add_library(brenvik_program OBJECT
    ${CMAKE_CURRENT_LIST_DIR}/BrenvikApp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BrenvikDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AboutDlg.cpp)
  target_include_directories(brenvik_program PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(brenvik_program PUBLIC simulator_controls tables)

  add_executable(Brenvik WIN32 ${CMAKE_CURRENT_LIST_DIR}/Brenvik.rc)
  target_link_libraries(Brenvik PRIVATE brenvik_program)
endif()
